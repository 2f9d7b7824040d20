// Scene set-up: the Highscore screen. Its controller and objects arrive with the screen itself.
#include "scenes/Scenes.h"

#include "engine/core/World.h"

namespace quorrel {

void BuildHighscoreScene(engine::World& world) { world.CreateRoot("Canvas"); }

} // namespace quorrel

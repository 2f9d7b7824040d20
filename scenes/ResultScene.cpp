// Scene set-up: the Result screen. Its controller and objects arrive with the screen itself.
#include "scenes/Scenes.h"

#include "engine/core/World.h"

namespace quorrel {

void BuildResultScene(engine::World& world) { world.CreateRoot("Canvas"); }

} // namespace quorrel

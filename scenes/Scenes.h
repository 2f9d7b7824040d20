// The scenes by build index, each built by one function as a scene file would be.
#pragma once

namespace engine { class World; }

namespace quorrel {

void RegisterScenes();

void BuildMainMenuScene(engine::World& world);   // 0
void BuildSelectGameScene(engine::World& world); // 1
void BuildModeMenuScene(engine::World& world);   // 2
void BuildPlayScene(engine::World& world);       // 3
void BuildResultScene(engine::World& world);     // 4
void BuildHighscoreScene(engine::World& world);  // 5
void BuildProgressScene(engine::World& world);   // 6: after the six, from the highscores screen

} // namespace quorrel

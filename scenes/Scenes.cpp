/*
 * Gives the world singleton one builder function for each build index from 0 to 6; names and
 * indices follow Scenes.h, so renumber both together.
 */
#include "scenes/Scenes.h"

#include "engine/core/World.h"

namespace quorrel {

void RegisterScenes() {
    auto& w = engine::World::Get();
    w.RegisterScene(0, "MainMenu", BuildMainMenuScene);
    w.RegisterScene(1, "SelectGame", BuildSelectGameScene);
    w.RegisterScene(2, "ModeMenu", BuildModeMenuScene);
    w.RegisterScene(3, "Play", BuildPlayScene);
    w.RegisterScene(4, "Result", BuildResultScene);
    w.RegisterScene(5, "Highscore", BuildHighscoreScene);
    w.RegisterScene(6, "Progress", BuildProgressScene);
}

} // namespace quorrel

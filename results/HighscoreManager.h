// The highscores screen's controller: the record of all six games, read straight from the
// preferences, with Back (mode menu), Menu (game selection) and Share.
#pragma once
#include <cstdint>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace quorrel {

class HighscoreManager : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Label> Normal;
    engine::Ref<engine::Label> Infinite;
    engine::Ref<engine::Label> Timed;
    engine::Ref<engine::Label> Reverse;
    engine::Ref<engine::Label> Roman;
    engine::Ref<engine::Label> Mirror;
    engine::Ref<engine::SceneObject> SafeAreaPanel;
    engine::Ref<AudioManager> audioManager;

    void Awake() override; // checks the scene's references
    void Start() override;
    void Update() override;

    void BackButton();
    void MenuButton();
    void ShareButton();
    // Opens the progress screen (scene 6), leaving like Menu does.
    void ProgressButton();

    // "No Score" for exactly zero, else three decimals, a space and s ("12.500 s").
    static std::string ConvertToSecondsString(float time);
    // "No Score" for 0, else "Tile " and the count ("Tile 37").
    static std::string ConvertNumberToString(std::int32_t tile);

    // What the last share press composed (for the dump and tests).
    const std::string& ShareText() const { return ScreenShotText; }
    const std::string& ShareTitle() const { return ScreenShotTitle; }

private:
    void Leave(int sceneIndex, bool confirming);
    engine::Routine TakeSSAndShare();

    std::string ScreenShotTitle;
    std::string ScreenShotText;
    bool clicked = false;
};

} // namespace quorrel

// The result screen's controller: fills the screen once from the figures of the last game (title,
// the times between correct taps, the score panels and the record, with a burst and a cue for a
// new record), lets the content grow in, and leads on by its buttons or shares a screenshot.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleBurst.h"

namespace quorrel {

class ScoreManager : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Label> ModeTitle;
    engine::Ref<engine::Label> LRT; // shortest time between correct taps
    engine::Ref<engine::Label> ART; // average
    engine::Ref<engine::Label> HRT; // longest
    engine::Ref<engine::SceneObject> SafeAreaPanel;
    engine::Ref<engine::SceneObject> PlayAgainButton;
    engine::ParticleBurstTemplate HighscoreVFX;
    engine::Ref<engine::Label> ADText; // the scene's own; never read or written here
    engine::Ref<AudioManager> audioManager;
    // How the game went against the challenge it was played against; hidden for any other game.
    engine::Ref<engine::Label> ChallengeResult;

    void Awake() override; // checks the scene's references
    void Start() override;
    void Update() override;

    // Bound to the navigation buttons: shrinks the content and leaves for `sceneIndex`.
    void ChangeMenu(std::int32_t sceneIndex);
    // Bound to the share button.
    void ShareButton();

    static void HidePanels(const std::vector<engine::SceneObject*>& HidePanel);
    // The caption and value labels of a tagged panel, caption first, whichever object the tag
    // search delivered first; nothing unless exactly two labels were found.
    static std::optional<std::vector<engine::Label*>> GetTextObjects(const std::vector<engine::SceneObject*>& objects);
    // "0 s" for exactly zero, else three decimals, a space and s ("1.500 s").
    static std::string ConvertToSecondsString(float time);

    // Where the burst of a new record appears: the scene's world point (0, 3) on this screen.
    static engine::Vec2 BurstPosition();
    static constexpr float BurstLifetime = 5.0f;

    // What the last share press composed (for the dump and tests).
    const std::string& ShareText() const { return ScreenShotText; }
    const std::string& ShareTitle() const { return ScreenShotTitle; }
    // The challenge link the last share press sent with the text.
    const std::string& ShareLink() const { return challengeLink; }

private:
    void FillScreen();
    void ShowTimeStatistics();
    void FillPanel(const std::vector<engine::SceneObject*>& panel, const std::string& caption, const std::string& value);
    void CelebrateNewRecord();
    void ShowChallengeResult();
    engine::Routine TakeSSAndShare();

    std::vector<engine::SceneObject*> TimeScore;
    std::vector<engine::SceneObject*> TileScore;
    std::vector<engine::SceneObject*> BestScore;
    std::vector<engine::SceneObject*> WrongClick;
    std::vector<engine::Label*> TextArray;
    std::string ScreenShotText;
    std::string ScreenShotTitle;
    std::string challengeLink;
    bool clicked = false;
};

} // namespace quorrel

// The records as they are stored: each label reads its game's entry once, when the screen starts.
#include "results/HighscoreManager.h"

#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/platform/Preferences.h"
#include "game/NumberFormat.h"
#include "results/ContentScaling.h"
#include "results/ScreenshotShare.h"
#include "results/ShareTexts.h"
#include "stores/MyUtility.h"

namespace quorrel {

namespace {

constexpr float GrowDuration = 0.5f;
constexpr float ShrinkDuration = 0.5f;
constexpr float ShrinkDelay = 0.25f;
// Equals ShrinkDelay plus ShrinkDuration (0.25 + 0.5), so the content has just vanished when the
// scene changes. Change the three together.
constexpr float SceneChangeDelay = 0.75f;

void Show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->Text = text;
}

} // namespace

std::string HighscoreManager::ConvertToSecondsString(float time) {
    // An exact comparison is enough, because zero arrives as the fallback Start passes for a
    // missing record, not as the result of a calculation.
    if (time == 0.0f) return "No Score";
    return NumberFormat::ThreeDecimals(time) + " s";
}

std::string HighscoreManager::ConvertNumberToString(std::int32_t tile) {
    if (tile == 0) return "No Score";
    return "Tile " + NumberFormat::Integer(tile);
}

void HighscoreManager::Awake() {
    CHECK_REFERENCES("HighscoreManager", Normal, Infinite, Timed, Reverse, Roman, Mirror, SafeAreaPanel,
                     audioManager);
}

void HighscoreManager::Start() {
    ContentScaling::GrowIn(SafeAreaPanel.Get(), GrowDuration);

    // A stored value no game could beat reads as no score (the records store logs it).
    Show(Normal, ConvertToSecondsString(MyUtility::StoredTime("Normal").value_or(0.0f)));
    // The keys are written out here, while SetHighScore and LoadScores take them from
    // GameTypeName. The two must agree, or a label would read an entry that is not written.
    Show(Reverse, ConvertToSecondsString(MyUtility::StoredTime("Reverse").value_or(0.0f)));
    Show(Roman, ConvertToSecondsString(MyUtility::StoredTime("Roman").value_or(0.0f)));
    Show(Mirror, ConvertToSecondsString(MyUtility::StoredTime("Mirror").value_or(0.0f)));
    // Infinite and Timed store integer tile counts, so they go through StoredTiles; the
    // completion-time games above hold floats.
    Show(Infinite, ConvertNumberToString(MyUtility::StoredTiles("Infinite").value_or(0)));
    Show(Timed, ConvertNumberToString(MyUtility::StoredTiles("Timed").value_or(0)));
}

void HighscoreManager::Update() {
    if (MyUtility::BackKeyPressed()) BackButton();
}

void HighscoreManager::BackButton() { Leave(2, false); }

void HighscoreManager::MenuButton() { Leave(1, true); }

void HighscoreManager::ProgressButton() { Leave(6, true); }

// The shared exit of Back, Menu and Progress. The first press wins: later ones return at the
// guard, so one press starts one sound, one shrink-out and one scene change. The confirming flag
// only chooses the sound.
void HighscoreManager::Leave(int sceneIndex, bool confirming) {
    if (clicked) return;
    clicked = true;
    if (AudioManager* audio = audioManager.Get()) {
        if (confirming) audio->PlayRightClickSFX();
        else audio->PlayWrongClickSFX();
    }
    MyUtility::shakeButton();
    // The guard holds until the content has shrunk, about when the scene changes.
    engine::Ref<engine::Component> self(this);
    // The tweens can outlast this component, so the callback tests the reference before it touches
    // the member. It runs for each scaled element, and setting the flag to false again changes
    // nothing.
    ContentScaling::ShrinkOut(SafeAreaPanel.Get(), ShrinkDuration, ShrinkDelay, [self, this] {
        if (self) clicked = false;
    });
    StartRoutine(MyUtility::ChangeSceneWithDelay(sceneIndex, SceneChangeDelay));
}

// Shares the guard with Leave, so a press while the screen is leaving does nothing and cannot
// release the guard that Leave holds. The guard is dropped once the routine has started, which
// leaves the screen usable after a share.
void HighscoreManager::ShareButton() {
    if (clicked) return;
    clicked = true;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    MyUtility::shakeButton();
    // Both texts are stored before the routine starts, because TakeSSAndShare reads them from the
    // members.
    ScreenShotTitle = ShareTexts::Subject;
    ScreenShotText = ShareTexts::Highscores();
    StartRoutine(TakeSSAndShare());
    clicked = false;
}

engine::Routine HighscoreManager::TakeSSAndShare() {
    co_await ScreenshotShare::CaptureAndShare(ScreenShotTitle, ScreenShotText);
}

} // namespace quorrel

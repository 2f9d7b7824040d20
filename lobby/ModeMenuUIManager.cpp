// The mode menu. Two guards: `clicked` for back, highscores and the instructions, and
// `clickedPlay` for the play button alone, so a wait for an advertisement never blocks the way
// back. Tween callbacks and the wait hold handles, never this controller itself.
#include "lobby/ModeMenuUIManager.h"

#include "engine/core/References.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/Challenges.h"
#include "game/Modes.h"
#include "game/MyStrings.h"
#include "stores/MyUtility.h"
#include "menus/PanelFolds.h"

namespace quorrel {

using engine::Ease;
using engine::SceneObject;
using engine::Tweens;

namespace {
engine::Vec2 Flat2(engine::Vec3 v) { return {v.x, v.y}; }
constexpr int HighscoreScene = 5;
} // namespace

std::string ModeMenuUIManager::FreeTriesText(std::int32_t left) {
    return "PLAY\n<size=40%>You Have " + std::to_string(left) + " FREE TRIES";
}

std::string ModeMenuUIManager::WatchAdText(std::int32_t reward) {
    return "WATCH AD\n<size=40%>You Get " + std::to_string(reward) + " FREE TRIES";
}

std::string ModeMenuUIManager::ChallengeCardText(const Challenge& challenge) {
    return "A FRIEND'S CHALLENGE\n" + challenge.ToBeat();
}

std::string ModeMenuUIManager::FirstVisitKey(GameType game) { return "First" + GameTypeName(game); }

// The slide-in starts here, before the first frame, so the panel is never seen at rest first.
void ModeMenuUIManager::Awake() {
    CHECK_REFERENCES("ModeMenuUIManager", audioManager, ModeTitle, safeAreaPanel, ButtonsPanel, InstructionsPanel,
                     PlayButtonObject, Instructions);
    safeArea = SafeAreaFrame::Current();
    ScreenWidth = safeArea.Width;
    ScreenHeight = safeArea.Height;
    ceterPos = safeArea.Point(0.5f, 0.5f);
    menuPos = safeArea.Point(MyUtility::MoveLeftToRightModeMenuUI ? -0.5f : 1.5f, 0.5f);
    SceneObject* panel = safeAreaPanel.Get();
    if (!panel) return;
    panel->SetWorldPosition(Flat2(menuPos));
    Tweens::Move(panel, Flat2(ceterPos), 0.5f).SetEase(Ease::OutBack);
}

void ModeMenuUIManager::Start() {
    adManager = engine::Ref<AdManager>(AdManager::Instance());
    AdManager::ShowInterstetialADCheck();
    if (SceneObject* overlay = InstructionsPanel.Get()) overlay->Scale = PanelFolds::Gone;
    if (Instructions) Instructions->Text = std::string(MyStrings::Instructions());
    if (engine::Label* title = ModeTitle.Get()) {
        title->Text = Modes::GameTitle();
        if (Modes::Mode == GameType::Mirror) title->Owner()->Scale = {-1, 1, 1};
    }
    if (engine::Label* card = ChallengeText.Get()) {
        if (const auto challenge = Challenges::For(Modes::Mode)) card->Text = ChallengeCardText(*challenge);
        else card->Owner()->Parent()->SetActive(false);
    }
    LoadPlayButtonText();
    // Written without a save: the next save of the store (a game start, a clean quit) keeps it.
    const std::string key = FirstVisitKey(Modes::Mode);
    if (engine::Preferences::GetInt(key, 1) == 1) {
        engine::Preferences::SetInt(key, 0);
        InstructionsButton();
    }
}

void ModeMenuUIManager::Update() {
    if (MyUtility::BackKeyPressed()) {
        if (instructionsOpen) return; // the overlay has its own close button
        BackButton();
    }
    // A pulse stopped by another effect on the button (the shake of a failed load, the shake of
    // the next tap) never completes; it is over all the same, so the next wait pulses again.
    if (!animating && !pulse.Active()) animating = true;
    // The play button pulses every 2 s while an advertisement is awaited; the pulse running when
    // the wait ends is left to finish.
    if (animatePlayButton && animating) {
        SceneObject* button = PlayButtonObject.Get();
        if (!button) return;
        animating = false;
        Tweens::RewindAndKill(button);
        engine::Ref<ModeMenuUIManager> self(this);
        pulse = Tweens::PunchScale(button, {0.1f, 0.1f, 0}, 2.0f, 10, 1);
        pulse.OnComplete([self] {
            if (ModeMenuUIManager* me = self.Get()) me->animating = true;
        });
    }
}

void ModeMenuUIManager::SetPlayLook(std::optional<engine::Color> color, std::string_view text) {
    SceneObject* button = PlayButtonObject.Get();
    if (!button) return;
    if (color)
        if (auto* image = button->GetComponent<engine::Image>()) image->Tint = *color;
    if (auto* label = button->GetComponentInChildren<engine::Label>()) label->Text = std::string(text);
}

// Set once, from the state as the screen opens; later looks come from the play button and the
// wait only.
void ModeMenuUIManager::LoadPlayButtonText() {
    if (!Modes::AdBasedGames()) SetPlayLook(PlayPurple, PlayText);
    else if (!MyUtility::DisableReplayOrWatchAD()) SetPlayLook(std::nullopt, FreeTriesText(MyUtility::EligibleFreeCount()));
    else if (MyUtility::RewardedAdLoaded) SetPlayLook(AdOrange, WatchAdText(MyUtility::RewardCount()));
    else if (MyUtility::NetConnection) SetPlayLook(LoadingBlue, LoadAdText);
    else SetPlayLook(AlarmRed, NoConnectionText);
}

void ModeMenuUIManager::PlayButton() {
    if (clickedPlay) return;
    clickedPlay = true;
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton();
    StopAllRoutines(); // no wait runs while the play button takes taps
    if (Modes::AdBasedGames() && MyUtility::DisableReplayOrWatchAD()) {
        if (MyUtility::RewardedAdLoaded) {
            if (adManager) adManager->ShowRewardedAd();
        } else if (MyUtility::NetConnection) {
            if (adManager) adManager->NetworkCheck();
            StartRoutine(WaitToLoadAD());
        } else {
            SetPlayLook(AlarmRed, NoConnectionText);
        }
        return;
    }
    // The free try itself is counted when the play scene starts.
    SlideOut(-0.5f, engine::World::Get().ActiveSceneIndex() + 1, true, false);
}

// Every evaluation asks for a new rewarded advertisement and refreshes the look; the wait ends
// when one has loaded, the connection is lost, or the time limit has passed.
engine::Routine ModeMenuUIManager::WaitToLoadAD() {
    clickedPlay = true;
    animatePlayButton = true;
    const double start = engine::Time::Now();
    // Evaluated once a frame from the next one on, as a wait for a condition would be; written as
    // a loop so no lambda has to hold on to this routine's locals.
    for (;;) {
        co_await engine::NextFrame{};
        if (adManager) adManager->RequestAndLoadRewardedAd();
        if (!MyUtility::NetConnection) {
            if (adManager) adManager->NetworkCheck();
            SetPlayLook(AlarmRed, NoConnectionText);
            break;
        }
        SetPlayLook(LoadingBlue, LoadingAdText);
        if (MyUtility::RewardedAdLoaded || engine::Time::Now() - start > AdWaitLimit) break;
    }
    if (MyUtility::RewardedAdLoaded) {
        SetPlayLook(AdOrange, WatchAdText(MyUtility::RewardCount()));
        if (adManager) adManager->ShowRewardedAd();
    } else if (MyUtility::NetConnection) {
        MyUtility::WrongPunchRotaion(PlayButtonObject.Get());
        SetPlayLook(AlarmRed, FailedToLoadText);
    }
    animatePlayButton = false;
    clickedPlay = false;
}

// A wait stopped half way would otherwise leave the button pulsing and deaf until the screen is
// left: the button would promise an advertisement that never comes.
void ModeMenuUIManager::StopRoutines() {
    StopAllRoutines();
    if (!animatePlayButton) return;
    animatePlayButton = false;
    clickedPlay = false;
    if (SceneObject* button = PlayButtonObject.Get()) Tweens::RewindAndKill(button);
    animating = true;
}

void ModeMenuUIManager::BackButton() {
    if (clicked) return;
    clicked = true;
    StopRoutines();
    if (audioManager) audioManager->PlayWrongClickSFX();
    MyUtility::shakeButton();
    SlideOut(1.5f, engine::World::Get().ActiveSceneIndex() - 1, false, true);
}

void ModeMenuUIManager::HighscoreButton() {
    if (clicked) return;
    clicked = true;
    StopRoutines();
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton();
    MyUtility::MoveLeftToRightModeMenuUI = true;
    SlideOut(-0.5f, HighscoreScene, false, false);
}

// The panel leaves to `fx` widths of the safe area (left of it forward, right of it back) in
// 0.5 s after 0.25 s; then the scene change starts and the guard that was taken is released.
void ModeMenuUIManager::SlideOut(float fx, int sceneIndex, bool releasesPlay, bool backToSelection) {
    menuPos = safeArea.Point(fx, 0.5f);
    engine::Ref<ModeMenuUIManager> self(this);
    Tweens::Move(safeAreaPanel.Get(), Flat2(menuPos), 0.5f).Delay(0.25f).SetEase(Ease::InBack).OnComplete(
        [self, sceneIndex, releasesPlay, backToSelection] {
            ModeMenuUIManager* me = self.Get();
            if (!me) return;
            if (backToSelection) MyUtility::MoveLeftToRightSelectMenu = true;
            if (releasesPlay) me->clickedPlay = false;
            else me->clicked = false;
            me->StartRoutine(MyUtility::ChangeSceneWithDelay(sceneIndex, 0));
        });
}

// The instructions open and close over the menu's buttons (PanelFolds). The call marks the
// instructions open even when the guard stops it, so the back key stays away until the close
// button has been tapped.
void ModeMenuUIManager::InstructionsButton() {
    instructionsOpen = true;
    if (clicked) return;
    clicked = true;
    StopRoutines();
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton();
    SceneObject* overlay = InstructionsPanel.Get();
    engine::Ref<ModeMenuUIManager> self(this);
    PanelFolds::OpenOverlay(ButtonsPanel.Get(), overlay, [self] {
        if (ModeMenuUIManager* me = self.Get()) me->clicked = false;
    });
}

void ModeMenuUIManager::InstructionsClose() {
    instructionsOpen = false;
    if (clicked) return;
    clicked = true;
    if (audioManager) audioManager->PlayWrongClickSFX();
    MyUtility::shakeButton2D();
    engine::Ref<ModeMenuUIManager> self(this);
    PanelFolds::CloseOverlay(InstructionsPanel.Get(), ButtonsPanel.Get(), [self] {
        if (ModeMenuUIManager* me = self.Get()) me->clicked = false;
    });
}

} // namespace quorrel

// The game selection. The panels carry no table of games: a panel's object name is read as a
// game's name, ignoring case, so renaming a panel is all it takes to change what it starts.
#include "menus/SelectGameUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/Challenges.h"
#include "game/GameType.h"
#include "game/Modes.h"
#include "menus/PanelFolds.h"
#include "stores/MyUtility.h"

namespace quorrel {

using engine::Ease;
using engine::SceneObject;
using engine::Tweens;

namespace {
engine::Vec2 Flat2(engine::Vec3 v) { return {v.x, v.y}; }
} // namespace

void SelectGameUIManager::Awake() {
    CHECK_REFERENCES("SelectGameUIManager", safeAreaPanel, SelectPanel, audioManager);
    safeArea = SafeAreaFrame::Current();
    ScreenWidth = safeArea.Width;
    ScreenHeight = safeArea.Height;
    ceterPos = safeArea.Point(0.5f, 0.5f);
    menuPos = safeArea.Point(MyUtility::MoveLeftToRightSelectMenu ? -0.5f : 1.5f, 0.5f);
    if (SceneObject* panel = safeAreaPanel.Get()) panel->SetWorldPosition(Flat2(menuPos));
    PanelFolds::SetChildrenScale(SelectPanel.Get(), {0, 0, 1});
}

void SelectGameUIManager::Start() {
    engine::Ref<SceneObject> games = SelectPanel;
    Tweens::Move(safeAreaPanel.Get(), Flat2(ceterPos), 0.5f).SetEase(Ease::OutBack).OnComplete([games] {
        PanelFolds::ScaleChildren(games.Get(), PanelFolds::Whole, 0.5f, 0, Ease::OutBack);
    });
}

void SelectGameUIManager::Update() {
    if (MyUtility::BackKeyPressed()) BackButton(nullptr);
}

void SelectGameUIManager::GamePanelClick() {
    if (clicked) return;
    clicked = true;
    if (audioManager) audioManager->PlayRightClickSFX();
    SceneObject* panel = engine::EventSystem::Selected();
    const auto game = panel ? ParseGameType(panel->Name, true) : std::nullopt;
    if (!game) {
        // A panel whose name is no game's is a fault of the screen's set-up: stay here rather
        // than open a mode menu for a game nobody chose.
        engine::Log::Error("Null Object: no game is named \"" + (panel ? panel->Name : std::string()) + "\"");
        clicked = false;
        return;
    }
    Modes::Mode = *game;
    Challenges::Open.reset(); // a game picked here is the player's own, on a board of its own
    engine::Log::Info(panel->Name);
    MyUtility::shakeButton2D(panel->GetComponent<engine::Button>());
    Leave(engine::World::Get().ActiveSceneIndex() + 1, true);
}

void SelectGameUIManager::BackButton(engine::Button*) {
    if (clicked) return;
    clicked = true;
    if (audioManager) audioManager->PlayWrongClickSFX();
    MyUtility::shakeButton();
    Leave(engine::World::Get().ActiveSceneIndex() - 1, false);
}

// Forward the screen leaves to the left, back to the right. The game panels shrink during
// 0.25-0.75 s and the screen slides out during 0.5-1.0 s.
void SelectGameUIManager::Leave(int sceneIndex, bool forward) {
    menuPos = safeArea.Point(forward ? -0.5f : 1.5f, 0.5f);
    PanelFolds::ScaleChildren(SelectPanel.Get(), {0, 0, 1}, 0.5f, 0.25f, Ease::InBack);
    engine::Ref<SelectGameUIManager> self(this);
    Tweens::Move(safeAreaPanel.Get(), Flat2(menuPos), 0.5f).Delay(0.5f).SetEase(Ease::InBack).OnComplete(
        [self, sceneIndex, forward] {
            SelectGameUIManager* me = self.Get();
            if (!me) return;
            if (forward) MyUtility::MoveLeftToRightModeMenuUI = false;
            me->clicked = false;
            me->StartRoutine(MyUtility::ChangeSceneWithDelay(sceneIndex, 0));
        });
}

} // namespace quorrel

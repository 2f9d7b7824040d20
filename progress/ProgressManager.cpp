// The screen reads the history when it opens and whenever a tab is chosen; the reads wait for a
// game still being written, so the game just played is always there.
#include "progress/ProgressManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/tween/Tween.h"
#include "game/Modes.h"
#include "history/GameHistory.h"
#include "results/ContentScaling.h"
#include "stores/MyUtility.h"

namespace quorrel {

namespace {

// Shows one game type's figures on a tabbed screen and lets the player empty the history after
// confirming. Show reads the figures for a type, and ShowFigures writes them to the labels, chart
// and tabs. The buttons and the back key depend on two pieces of state: the confirm panel's active
// flag, which while set lets only confirm and cancel act, and clicked, which is set on leaving and
// makes the buttons do nothing from then on.
constexpr float GrowDuration = 0.5f;
constexpr float ShrinkDuration = 0.5f;
constexpr float ShrinkDelay = 0.25f;
constexpr float SceneChangeDelay = 0.75f;
constexpr int HighscoresScene = 5;

void Set(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->Text = text;
}

// Joins one field of the rows with line breaks between them and none at the end. An empty field
// still takes its line: a row without a note leaves a blank one, so the notes below it keep the
// same line number as their games in the other columns.
std::string Lines(const std::vector<ProgressFigures::Row>& rows, std::string ProgressFigures::Row::*field) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? "\n" : "") + rows[i].*field;
    return out;
}


} // namespace

void ProgressManager::Awake() {
    // GameTitle is left out: the screen names its game on the chosen tab, and its set-up shows no
    // title of its own.
    CHECK_REFERENCES("ProgressManager", Chart, ChartCaption, Figures, EmptyState, EmptyText, PlayedText, BestText,
                     BestDate, MeanText, ComparisonText, ListWhen, ListResult, ListNote, ConfirmPanel,
                     ClearButtonObject, SafeAreaPanel, audioManager);
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (!Tabs[i] || !TabTexts[i]) engine::Log::Error("Null Object: ProgressManager.Tabs[" + std::to_string(i) + "]");
}

void ProgressManager::Start() {
    const auto mode = static_cast<std::int32_t>(Modes::Mode);
    // Only 0 to 5 are taken as a game type; a mode outside that range opens the screen on Normal.
    Show(mode >= 0 && mode < 6 ? Modes::Mode : GameType::Normal);
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
    ContentScaling::GrowIn(SafeAreaPanel.Get(), GrowDuration);
}

void ProgressManager::Update() {
    if (!MyUtility::BackKeyPressed()) return;
    // The back key closes an open confirm panel first and leaves the screen only on a later press.
    if (Confirming()) CancelClear();
    else BackButton();
}

bool ProgressManager::Confirming() const { return ConfirmPanel && ConfirmPanel->ActiveSelf(); }

void ProgressManager::Show(GameType game) {
    shown = game;
    figures = ProgressFigures::Read(game);
    ShowFigures();
}

void ProgressManager::ShowFigures() {
    const GameType game = shown;
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        // The type's number is used as the tab index, so Tabs and TabTexts must follow the order
        // of the enum.
        const bool chosen = i == static_cast<std::size_t>(game);
        if (engine::Image* tab = Tabs[i].Get()) tab->Tint = chosen ? TabChosenColor : TabColor;
        if (engine::Label* text = TabTexts[i].Get()) text->Tint = chosen ? TabChosenTextColor : TabTextColor;
    }
    Set(GameTitle, ProgressFigures::Title(game));
    const bool played = figures.Played > 0;
    if (EmptyState) EmptyState->SetActive(!played);
    if (Figures) Figures->SetActive(played);
    if (ClearButtonObject) ClearButtonObject->SetActive(true);
    if (!played) {
        Set(EmptyText, "No game of " + ProgressFigures::Title(game) +
                           " yet.\nPlay one and every game you finish shows up here, with how you are getting on.");
        // The labels below keep whatever text they had; Figures has been switched off above.
        return;
    }
    const std::size_t n = figures.Chart.size();
    Set(ChartCaption, n == 0 ? "RESULTS"
                     : n == 1 ? "YOUR RESULT"
                              : "LAST " + std::to_string(n) + " RESULTS");
    if (ProgressChart* chart = Chart.Get()) chart->Show(figures.Chart);
    Set(PlayedText, figures.PlayedText);
    // Games can have been played without a best among them, for example when each was lost on
    // wrong taps.
    Set(BestText, figures.BestText.empty() ? "No completed game yet" : figures.BestText);
    Set(BestDate, figures.BestDate);
    Set(MeanText, figures.MeanText);
    Set(ComparisonText, figures.ComparisonText);
    const std::size_t rows = figures.Rows.size();
    Set(ListCaption, rows == 1 ? "YOUR GAME" : "LAST " + std::to_string(rows) + " GAMES");
    Set(ListWhen, Lines(figures.Rows, &ProgressFigures::Row::When));
    Set(ListResult, Lines(figures.Rows, &ProgressFigures::Row::Result));
    Set(ListNote, Lines(figures.Rows, &ProgressFigures::Row::Note));
}

void ProgressManager::TabButton(GameType game) {
    // Choosing the tab already shown would only read the history again, so it is ignored.
    if (clicked || Confirming() || game == shown) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    MyUtility::shakeButton();
    Show(game);
}

void ProgressManager::BackButton() {
    if (clicked || Confirming()) return;
    clicked = true;
    if (AudioManager* audio = audioManager.Get()) audio->PlayWrongClickSFX();
    MyUtility::shakeButton();
    ContentScaling::ShrinkOut(SafeAreaPanel.Get(), ShrinkDuration, ShrinkDelay);
    // The 0.75 s wait equals the shrink's 0.25 s delay plus its 0.5 s length, so the three
    // constants have to be changed together.
    StartRoutine(MyUtility::ChangeSceneWithDelay(HighscoresScene, SceneChangeDelay));
}

void ProgressManager::ClearButton() {
    if (clicked || Confirming()) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    MyUtility::shakeButton();
    if (engine::SceneObject* panel = ConfirmPanel.Get()) {
        // Scaled to nothing before it is switched on, so the panel doesn't flash at full size
        // ahead of its growth.
        panel->Scale = {0, 0, 0};
        panel->SetActive(true);
        engine::Tweens::ScaleTo(panel, {1, 1, 1}, 0.25f);
    }
}

void ProgressManager::ConfirmClear() {
    if (clicked || !Confirming()) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayWrongClickSFX();
    GameHistory::Clear();
    CloseConfirm();
    // The history is empty now: shown as it is without waiting for the writer to empty the file.
    figures = ProgressFigures::From(shown, {}, {}, std::nullopt, {});
    ShowFigures();
}

void ProgressManager::CancelClear() {
    if (clicked || !Confirming()) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    CloseConfirm();
}

void ProgressManager::CloseConfirm() {
    engine::SceneObject* panel = ConfirmPanel.Get();
    if (!panel) return;
    engine::Tweens::RewindAndKill(panel);
    // Set after the kill, since rewinding a panel that is still opening puts its scale back to 0.
    panel->Scale = {1, 1, 1};
    panel->SetActive(false);
}

engine::DumpValue ProgressManager::Describe() const {
    return engine::DumpValue::Record()
        .Add("shown", GameTypeName(shown))
        .Add("Played", figures.Played)
        .Add("Completed", figures.Completed)
        .Add("ChartPoints", static_cast<std::int64_t>(figures.Chart.size()))
        .Add("Rows", static_cast<std::int64_t>(figures.Rows.size()))
        .Add("Confirming", Confirming())
        .Add("clicked", clicked);
}

} // namespace quorrel

// The progress screen's controller: one tab per game, the chart, the figures and the last games
// of the chosen tab, Back to the highscores screen, and clearing the history after a confirmation.
#pragma once
#include "engine/core/DumpValue.h"
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/ProgressChart.h"
#include "progress/ProgressFigures.h"

namespace quorrel {

class ProgressManager : public engine::Component {
public:
    // Set by the scene. Tabs are in GameType order.
    std::array<engine::Ref<engine::Image>, 6> Tabs;
    std::array<engine::Ref<engine::Label>, 6> TabTexts;
    engine::Ref<engine::Label> GameTitle;
    engine::Ref<ProgressChart> Chart;
    engine::Ref<engine::Label> ChartCaption;
    engine::Ref<engine::SceneObject> Figures;    // everything a played game shows
    engine::Ref<engine::SceneObject> EmptyState; // what a game never played shows instead
    engine::Ref<engine::Label> EmptyText;
    engine::Ref<engine::Label> PlayedText;
    engine::Ref<engine::Label> BestText;
    engine::Ref<engine::Label> BestDate;
    engine::Ref<engine::Label> MeanText;
    engine::Ref<engine::Label> ComparisonText;
    engine::Ref<engine::Label> ListCaption;
    engine::Ref<engine::Label> ListWhen;
    engine::Ref<engine::Label> ListResult;
    engine::Ref<engine::Label> ListNote;
    engine::Ref<engine::SceneObject> ConfirmPanel;
    engine::Ref<engine::SceneObject> ClearButtonObject;
    engine::Ref<engine::SceneObject> SafeAreaPanel;
    engine::Ref<AudioManager> audioManager;
    engine::Color TabColor{0, 0, 0, 1};
    engine::Color TabChosenColor{1, 1, 1, 1};
    engine::Color TabTextColor{1, 1, 1, 1};
    engine::Color TabChosenTextColor{0, 0, 0, 1};

    void Awake() override; // checks the scene's references
    void Start() override;
    void Update() override;

    // Bound to the screen's buttons.
    void TabButton(GameType game);
    void BackButton();
    void ClearButton();   // asks first
    void ConfirmClear();  // clears the history, keeps the records
    void CancelClear();

    GameType Shown() const { return shown; }
    bool Confirming() const;
    // The controller's state, for a state dump.
    engine::DumpValue Describe() const;

private:
    void Show(GameType game);
    void ShowFigures(); // the figures read for the tab shown
    void CloseConfirm();

    GameType shown = GameType::Normal;
    ProgressFigures figures;
    bool clicked = false;
};

} // namespace quorrel

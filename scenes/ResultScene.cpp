// Scene set-up: the result screen (scene 4). Title, the three tap statistics, the chart of the
// times between taps, the four tagged score panels, then play again / share and the three ways on.
// Everything sits in the safe-area panel, placed in fractions of it so other phone shapes fit.
#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/Challenges.h"
#include "game/Modes.h"
#include "results/CardRowLayout.h"
#include "results/ScoreManager.h"
#include "results/TapTimeChart.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace colors = kit::colors;

using kit::Calls;
using kit::LabelIn;
using kit::Part;

// One statistic: a caption above its value label, which carries the controller's field name.
engine::Label* Statistic(SceneObject* row, const std::string& card, const std::string& caption,
                         const std::string& field, float left, float right) {
    SceneObject* c = Part(row, card, left, 0, right, 1);
    kit::Fill(c, colors::Surface, kit::CornerRadius);
    LabelIn(Part(c, card + "Caption", 0.06f, 0.58f, 0.94f, 0.92f), caption, kit::type::Caption, colors::TextDim, true);
    auto* value = LabelIn(Part(c, field, 0.06f, 0.1f, 0.94f, 0.58f), "0 s", 64, colors::Text, true);
    value->WordWrap = false;
    value->MinFontSize = 20; // a very long time ("100000.000 s") on the narrowest phone
    return value;
}

// A tagged score panel: two objects under one holder, the caption strip on top and the value
// below. The value object's name holds the "1" that tells the two apart.
void ScorePanel(SceneObject* row, const std::string& tag, engine::Color strip, engine::Color stripText) {
    SceneObject* holder = row->AddChild(tag + "Panel");
    SceneObject* caption = Part(holder, tag + "Caption", 0, 0.75f, 1, 1);
    caption->Tag = tag;
    kit::Fill(caption, strip, kit::CornerRadius);
    LabelIn(Part(caption, "Text", 0.05f, 0.08f, 0.95f, 0.92f), "", kit::type::Caption, stripText, true)->WordWrap =
        false;
    SceneObject* value = Part(holder, tag + "Value1", 0, 0, 1, 0.72f);
    value->Tag = tag;
    kit::Fill(value, colors::Surface, kit::CornerRadius);
    // "TILE" above the number breaks where the text says; a time stays on one line.
    auto* l = LabelIn(Part(value, "Text", 0.06f, 0.08f, 0.94f, 0.92f), "", kit::type::Heading, colors::Text, true);
    l->MinFontSize = 22;
    l->WordWrap = false;
}

engine::Label* LabelAt(SceneObject* root, std::string_view path) {
    SceneObject* o = root->Find(path);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

} // namespace

void BuildResultScene(engine::World& world) {
    const auto scene = kit::OpenScene<ScoreManager>(world, "ScoreManager", "SafeAreaPanel");
    ScoreManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    // Title.
    SceneObject* title = kit::Area(safe, "ModeTitle", 48, 40, 984, 160);
    LabelIn(title, "", kit::type::Heading, colors::Text, true);

    // The three statistics of the time between correct taps.
    SceneObject* stats = kit::Area(safe, "TapStatistics", 48, 232, 984, 230);
    engine::Label* lrt = Statistic(stats, "FastestCard", "FASTEST", "LRT", 0, 0.3171f);
    engine::Label* art = Statistic(stats, "AverageCard", "AVERAGE", "ART", 0.3415f, 0.6585f);
    engine::Label* hrt = Statistic(stats, "SlowestCard", "SLOWEST", "HRT", 0.6829f, 1);
    kit::SameSize(stats, {LabelAt(stats, "FastestCard/FastestCardCaption"), LabelAt(stats, "AverageCard/AverageCardCaption"),
                          LabelAt(stats, "SlowestCard/SlowestCardCaption")});

    // The chart of every tap: bars from the first tap to the last, slow ones in the warm colour.
    SceneObject* chartCard = kit::Area(safe, "TapChart", 48, 494, 984, 540);
    kit::Fill(chartCard, colors::Surface, kit::CornerRadius);
    kit::LeftLine(LabelIn(Part(chartCard, "ChartCaption", 0.04f, 0.8f, 0.62f, 0.95f), "TIME BETWEEN TAPS",
                                 kit::type::Caption, colors::TextDim, true));
    SceneObject* legend = Part(chartCard, "ChartLegend", 0.64f, 0.8f, 0.96f, 0.95f);
    SceneObject* swatch = Part(legend, "SlowSwatch", 0.0f, 0.3f, 0.1f, 0.7f);
    kit::Fill(swatch, colors::Warm, 6)->RaycastTarget = false;
    kit::LeftLine(LabelIn(Part(legend, "SlowLegend", 0.14f, 0, 1, 1), "SLOW TAPS", kit::type::Caption, colors::Warm, true));
    kit::SameSize(chartCard, {LabelAt(chartCard, "ChartCaption"), LabelAt(chartCard, "ChartLegend/SlowLegend")});
    SceneObject* plot = Part(chartCard, "Plot", 0.04f, 0.08f, 0.96f, 0.76f);
    SceneObject* empty = Part(chartCard, "NoTaps", 0.04f, 0.08f, 0.96f, 0.76f);
    LabelIn(empty, "NO CORRECT TAPS", kit::type::Body, colors::TextDim, false);
    auto* chart = chartCard->AddComponent<TapTimeChart>();
    chart->Plot = engine::Ref<SceneObject>(plot);
    chart->EmptyNote = engine::Ref<SceneObject>(empty);
    chart->BarColor = colors::Accent;
    chart->SlowColor = colors::Warm;

    // After a friend's challenge a card says how it went, under the score panels: the panels give
    // it a little of their height and the buttons move down into the room left at the bottom.
    const bool challenge = Challenges::Played && Challenges::Played->Game == Modes::Mode;
    const float room = challenge ? 40 : 0;

    // The score panels, side by side; those the controller hides leave no gap.
    SceneObject* panels = kit::Area(safe, "ScorePanels", 48, 1066, 984, 440 - room / 2);
    auto* row = panels->AddComponent<CardRowLayout>();
    row->Spacing = 24;
    row->MaxCardWidth = 460;
    ScorePanel(panels, "TimeScore", colors::SurfaceRaised, colors::Text);
    ScorePanel(panels, "TileScore", colors::SurfaceRaised, colors::Text);
    ScorePanel(panels, "BestScore", colors::Warm, colors::TileText);
    // A deeper red than the palette's, so white text on it stays well readable.
    ScorePanel(panels, "WrongClick", engine::Color::FromBytes(170, 36, 52), colors::Text);
    // The captions shown side by side read alike, "SCORE" as "TILE REACHED".
    kit::SameSize(panels, {LabelAt(panels, "TimeScorePanel/TimeScoreCaption/Text"),
                           LabelAt(panels, "TileScorePanel/TileScoreCaption/Text"),
                           LabelAt(panels, "BestScorePanel/BestScoreCaption/Text"),
                           LabelAt(panels, "WrongClickPanel/WrongClickCaption/Text")});

    SceneObject* adText = kit::Area(safe, "ADText", 48, 1540, 984, 80);
    auto* adLabel = LabelIn(adText, "", kit::type::Caption, colors::TextDim, false);

    // Play again and share, then the three ways on; each button is named by where it leads.
    SceneObject* actions = kit::Area(safe, "Actions", 48, 1660 + room, 984, 170);
    auto* actionRow = actions->AddComponent<CardRowLayout>();
    actionRow->Spacing = 24;
    actionRow->MaxCardWidth = 480;
    const kit::Look playAgainLook{.Text = "PLAY AGAIN", .Background = colors::Accent, .Ink = colors::TileText,
                                  .OneLine = true};
    const kit::Look shareLook{.Text = "SHARE", .Background = colors::Warm, .Ink = colors::TileText, .OneLine = true};
    SceneObject* playAgain =
        kit::RowButton(actions, "PlayAgainButton", playAgainLook, Calls(manager, &ScoreManager::ChangeMenu, 3));
    kit::RowButton(actions, "ShareButton", shareLook, Calls(manager, &ScoreManager::ShareButton));
    kit::SameSize(actions, kit::ButtonTexts(actions));

    SceneObject* ways = kit::Area(safe, "Navigation", 48, 1862 + room, 984, 160);
    auto* waysRow = ways->AddComponent<CardRowLayout>();
    waysRow->Spacing = 24;
    const auto way = [](const char* text) { return kit::Look{.Text = text, .TextPx = 42, .OneLine = true}; };
    kit::RowButton(ways, "HomeButton", way("HOME"), Calls(manager, &ScoreManager::ChangeMenu, 0));
    kit::RowButton(ways, "SelectButton", way("ALL GAMES"), Calls(manager, &ScoreManager::ChangeMenu, 1));
    kit::RowButton(ways, "ModeMenuButton", way("GAME MENU"), Calls(manager, &ScoreManager::ChangeMenu, 2));
    kit::SameSize(ways, kit::ButtonTexts(ways));

    manager->ModeTitle = engine::Ref<engine::Label>(title->GetComponent<engine::Label>());
    manager->LRT = engine::Ref<engine::Label>(lrt);
    manager->ART = engine::Ref<engine::Label>(art);
    manager->HRT = engine::Ref<engine::Label>(hrt);
    manager->SafeAreaPanel = engine::Ref<SceneObject>(safe);
    manager->PlayAgainButton = engine::Ref<SceneObject>(playAgain);
    manager->ADText = engine::Ref<engine::Label>(adLabel);
    // How the game went against a friend's challenge, under the score panels (only after one).
    if (challenge) {
        SceneObject* card = kit::Area(safe, "ChallengeCard", 48, 1516, 984, 150);
        kit::Fill(card, colors::Surface, kit::CornerRadius)->RaycastTarget = false;
        auto* outcome = LabelIn(Part(card, "ChallengeResult", 0.04f, 0.06f, 0.96f, 0.94f), "", kit::type::Caption,
                                colors::Warm, true);
        outcome->MinFontSize = 24;
        manager->ChallengeResult = engine::Ref<engine::Label>(outcome);
    }
    // The new-record burst: a wide fountain of stars in the palette's colours.
    manager->HighscoreVFX.Count = 90;
    manager->HighscoreVFX.Speed = 1300;
}

} // namespace quorrel

// Scene set-up: the progress screen (scene 6, reached from the highscores screen). Six game tabs,
// the chart of the last results with the best-so-far line, the figures in words, the last games,
// then Back and Clear history, and the confirmation that clearing asks for. Everything sits in
// the safe-area panel, placed in fractions of it so other phone shapes fit.
#include "scenes/Scenes.h"

#include <array>

#include "audio/AudioManager.h"
#include "engine/core/World.h"
#include "menus/SafeAreaDetection.h"
#include "progress/ProgressChart.h"
#include "progress/ProgressManager.h"
#include "results/CardRowLayout.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::SceneObject;
namespace colors = kit::colors;
using kit::LabelIn;
using kit::Part;

// Indexed by the number that Tabs casts to GameType, so the order must follow that enum: entry 4,
// ROMAN, labels the tab whose tap passes GameType 4. Swapping two names alone would put a label
// over the wrong game.
constexpr std::array<const char*, 6> TabNames{"NORMAL", "REVERSE", "TIMED", "INFINITE", "ROMAN", "MIRROR"};
// Shared by the three columns of the list; a column with its own size would drift out of step with
// its neighbours.
constexpr float ListFont = 30;
// The clearing button's red, deep enough for its light text (5.3:1).
constexpr engine::Color ClearRed = engine::Color::FromBytes(190, 44, 56);

// A left-aligned line across the middle 90% of its parent. `bottom` and `top` are fractions of the
// parent's height counted from its lower edge, so 0.76 to 0.94 lies above 0.05 to 0.25. The text
// starts empty, and callers hand the label to the manager.
engine::Label* Line(SceneObject* parent, const std::string& name, float bottom, float top, float px,
                    engine::Color color, bool bold) {
    auto* l = kit::LeftLine(LabelIn(Part(parent, name, 0.05f, bottom, 0.95f, top), "", px, color, bold));
    return l;
}

// One column of the list of last games: one line per game, all columns in the same fixed size so
// their lines stay level.
engine::Label* Column(SceneObject* list, const std::string& name, float left, float right, engine::HAlign align,
                      engine::Color color) {
    // The top edge, 0.905, stays just under the list's heading, which starts at 0.925.
    auto* l = LabelIn(Part(list, name, left, 0.02f, right, 0.905f), "", ListFont, color, false);
    l->AutoSize = false;
    // A wrapped line would push every later game in this column one line down, out of step with
    // the other columns.
    l->WordWrap = false;
    l->AlignH = align;
    // Lines count from the top, so a short list still starts level in all three columns.
    l->AlignV = engine::VAlign::Top;
    return l;
}

// Builds two rows of three tabs and stores each one's image and label in the manager under the
// same index, which keeps a game's background and text paired.
void Tabs(SceneObject* safe, ProgressManager* manager) {
    for (int row = 0; row < 2; ++row) {
        // The upper row covers 146 to 296 and the lower 308 to 458, which leaves 16 before the
        // chart card at 474.
        SceneObject* r = kit::Area(safe, row ? "TabsLower" : "TabsUpper", 48, 146 + static_cast<float>(row) * 162, 984, 150);
        auto* layout = r->AddComponent<CardRowLayout>();
        layout->Spacing = 18;
        for (int col = 0; col < 3; ++col) {
            // Reading order: row 1, column 2 gives 1 * 3 + 2 = 5, the MIRROR tab.
            const int i = row * 3 + col;
            const auto game = static_cast<GameType>(i);
            const kit::Look look{.Text = TabNames[static_cast<std::size_t>(i)], .Background = colors::Surface,
                                 .TextPx = 42, .OneLine = true};
            SceneObject* tab = kit::RowButton(r, GameTypeName(game) + "Tab", look,
                                              kit::Calls(manager, &ProgressManager::TabButton, game));
            // Relies on the button's label being a child named "Text".
            auto* text = tab->Find("Text")->GetComponent<engine::Label>();
            manager->Tabs[static_cast<std::size_t>(i)] = engine::Ref<engine::Image>(tab->GetComponent<engine::Image>());
            manager->TabTexts[static_cast<std::size_t>(i)] = engine::Ref<engine::Label>(text);
        }
    }
}

// `figures` fills the safe panel without insets, so the three cards use the same coordinates as
// the tabs and buttons. They stack with gaps of 16: this one ends at 814, the figures run from 830
// to 1110 and the list from 1126 to 1978.
void ChartCard(SceneObject* figures, ProgressManager* manager) {
    SceneObject* card = kit::Area(figures, "ChartCard", 48, 474, 984, 340);
    kit::Fill(card, colors::Surface, kit::CornerRadius);
    SceneObject* captionPart = Part(card, "ChartCaption", 0.04f, 0.84f, 0.5f, 0.96f);
    auto* caption = kit::LeftLine(LabelIn(captionPart, "", kit::type::Caption, colors::TextDim, true));
    SceneObject* legend = Part(card, "ChartLegend", 0.5f, 0.84f, 0.96f, 0.96f);
    // A thin strip, 16% of the legend's height, stands for the line; the record's swatch below is
    // a taller block, like a bar.
    kit::Fill(Part(legend, "BestSwatch", 0.0f, 0.42f, 0.08f, 0.58f), colors::Tile)->RaycastTarget = false;
    auto* bestLegend =
        kit::LeftLine(LabelIn(Part(legend, "BestLegend", 0.1f, 0, 0.58f, 1), "BEST SO FAR", 34, colors::Text, true));
    kit::Fill(Part(legend, "RecordSwatch", 0.64f, 0.25f, 0.72f, 0.75f), colors::Warm, 8)->RaycastTarget = false;
    auto* recordLegend = kit::LeftLine(LabelIn(Part(legend, "RecordLegend", 0.74f, 0, 1, 1), "BEST", 34, colors::Warm, true));
    kit::SameSize(legend, {bestLegend, recordLegend});

    // The plot and the note for an empty chart share the same part of the card, so they are meant
    // to take turns; the chart component gets both.
    SceneObject* plot = Part(card, "Plot", 0.04f, 0.07f, 0.96f, 0.76f);
    SceneObject* empty = Part(card, "ChartEmpty", 0.06f, 0.2f, 0.94f, 0.7f);
    LabelIn(empty, "No completed game yet: a finished game shows here.", kit::type::Caption, colors::TextDim, false);
    auto* chart = card->AddComponent<ProgressChart>();
    chart->Plot = engine::Ref<SceneObject>(plot);
    chart->EmptyNote = engine::Ref<SceneObject>(empty);
    // The legend's swatches are filled separately: Warm must stay equal to RecordColor and Tile to
    // LineColor, or the legend names the wrong colours.
    chart->BarColor = colors::Accent;
    chart->RecordColor = colors::Warm;
    chart->LineColor = colors::Tile;
    // Lengths handed to the chart are multiplied by the screen scale here, whereas the type sizes
    // in this scene are written plain.
    chart->LineWidth = 6 * kit::ScreenScale();
    chart->MarkSize = 28 * kit::ScreenScale();
    manager->Chart = engine::Ref<ProgressChart>(chart);
    manager->ChartCaption = engine::Ref<engine::Label>(caption);
}

void FiguresCard(SceneObject* figures, ProgressManager* manager) {
    SceneObject* card = kit::Area(figures, "FiguresCard", 48, 830, 984, 280);
    kit::Fill(card, colors::Surface, kit::CornerRadius);
    manager->PlayedText = engine::Ref<engine::Label>(Line(card, "PlayedText", 0.76f, 0.94f, 44, colors::TextDim, false));
    // The row is cut at 0.2 and 0.62 into caption, value and date, which meet without overlapping;
    // the date is aligned right, away from the value.
    SceneObject* bestRow = Part(card, "BestRow", 0.05f, 0.44f, 0.95f, 0.74f);
    auto* bestCaption = LabelIn(Part(bestRow, "BestCaption", 0, 0, 0.2f, 1), "BEST", kit::type::Caption, colors::TextDim, true);
    bestCaption->AlignH = engine::HAlign::Left;
    auto* best = kit::LeftLine(LabelIn(Part(bestRow, "BestText", 0.2f, 0, 0.62f, 1), "", 64, colors::Warm, true));
    auto* date = LabelIn(Part(bestRow, "BestDate", 0.62f, 0, 1, 1), "", kit::type::Caption, colors::TextDim, false);
    date->AlignH = engine::HAlign::Right;
    date->WordWrap = false;
    manager->BestText = engine::Ref<engine::Label>(best);
    manager->BestDate = engine::Ref<engine::Label>(date);
    manager->MeanText = engine::Ref<engine::Label>(Line(card, "MeanText", 0.25f, 0.42f, 40, colors::TextDim, false));
    manager->ComparisonText = engine::Ref<engine::Label>(Line(card, "ComparisonText", 0.05f, 0.25f, 44, colors::Accent, true));
}

// The three columns form one table, matched only by line number: game n must be on line n of each,
// with a blank line where a game has no note. A column is 0.885 * 852, about 754 high, so 20 games
// get some 37 each for type of size 30.
void ListCard(SceneObject* figures, ProgressManager* manager) {
    SceneObject* card = kit::Area(figures, "ListCard", 48, 1126, 984, 852);
    kit::Fill(card, colors::Surface, kit::CornerRadius);
    auto* heading = LabelIn(Part(card, "ListCaption", 0.04f, 0.925f, 0.96f, 0.985f), "LAST 20 GAMES", kit::type::Caption,
                            colors::TextDim, true);
    heading->AlignH = engine::HAlign::Left;
    manager->ListCaption = engine::Ref<engine::Label>(heading);
    manager->ListWhen = engine::Ref<engine::Label>(Column(card, "ListWhen", 0.04f, 0.46f, engine::HAlign::Left, colors::Text));
    manager->ListResult =
        engine::Ref<engine::Label>(Column(card, "ListResult", 0.46f, 0.66f, engine::HAlign::Right, colors::Text));
    manager->ListNote = engine::Ref<engine::Label>(Column(card, "ListNote", 0.68f, 0.96f, engine::HAlign::Right, colors::Warm));
}

// The question dims the whole screen, the bands outside the safe area too; its card keeps to the
// safe area.
void Confirm(SceneObject* canvas, ProgressManager* manager) {
    SceneObject* panel = kit::StretchedPanel(canvas, "ConfirmPanel");
    kit::Fill(panel, colors::Scrim); // catches taps meant for what lies under it
    // The panel reaches past the safe area, so the card needs a safe-area root of its own inside
    // it.
    SceneObject* safe = kit::SafeAreaRoot(panel, "ConfirmSafeArea");
    SceneObject* card = kit::Area(safe, "ConfirmCard", 80, 680, 920, 700);
    kit::Fill(card, colors::SurfaceRaised, kit::CornerRadius);
    LabelIn(Part(card, "ConfirmTitle", 0.06f, 0.74f, 0.94f, 0.92f), "Clear history?", kit::type::Heading, colors::Text, true);
    LabelIn(Part(card, "ConfirmText", 0.06f, 0.36f, 0.94f, 0.72f),
            "Every game you played, in all six games, is forgotten. Your highscores stay as they are.", kit::type::Body,
            colors::Text, false);
    SceneObject* buttons = Part(card, "ConfirmButtons", 0.06f, 0.07f, 0.94f, 0.3f);
    auto* row = buttons->AddComponent<CardRowLayout>();
    row->Spacing = 32;
    kit::RowButton(buttons, "CancelClear", {.Text = "KEEP", .Background = colors::Surface, .OneLine = true},
                   kit::Calls(manager, &ProgressManager::CancelClear));
    kit::RowButton(buttons, "ConfirmClear", {.Text = "CLEAR", .Background = ClearRed, .OneLine = true},
                   kit::Calls(manager, &ProgressManager::ConfirmClear));
    // The manager holds the outermost object, so switching it takes the dimming, the card and both
    // buttons together.
    manager->ConfirmPanel = engine::Ref<SceneObject>(panel);
}

} // namespace

void BuildProgressScene(engine::World& world) {
    const auto scene = kit::OpenScene<ProgressManager>(world, "ProgressManager", "SafeAreaPanel");
    ProgressManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    SceneObject* heading = kit::Area(safe, "Heading", 48, 20, 984, 116);
    kit::Icon(heading, "ProgressIcon", engine::SpriteId::Star, colors::Warm, {0.07f, 0.5f}, 100 * kit::ScreenScale());
    LabelIn(Part(heading, "HeadingText", 0.15f, 0, 1, 1), "PROGRESS", kit::type::Title, colors::Text, true);

    Tabs(safe, manager);

    // What a played game shows, and in its place what a game never played shows.
    SceneObject* figures = kit::StretchedPanel(safe, "Figures");
    ChartCard(figures, manager);
    FiguresCard(figures, manager);
    ListCard(figures, manager);
    // Covers exactly the room of the three cards, 474 to 1978, so the screen keeps its shape
    // whichever of the two is shown.
    SceneObject* empty = kit::Area(safe, "EmptyState", 48, 474, 984, 1504);
    kit::Fill(empty, colors::Surface, kit::CornerRadius);
    kit::Icon(empty, "EmptyIcon", engine::SpriteId::Trophy, colors::TextDim, {0.5f, 0.66f}, 260 * kit::ScreenScale());
    auto* emptyText = LabelIn(Part(empty, "EmptyText", 0.08f, 0.2f, 0.92f, 0.5f), "", kit::type::Body, colors::Text, false);

    SceneObject* buttons = kit::Area(safe, "Buttons", 48, 1996, 984, 156);
    auto* row = buttons->AddComponent<CardRowLayout>();
    row->Spacing = 24;
    kit::RowButton(buttons, "BackButton", {.Text = "BACK", .OneLine = true}, kit::Calls(manager, &ProgressManager::BackButton));
    SceneObject* clear = kit::RowButton(buttons, "ClearButton", {.Text = "CLEAR HISTORY", .OneLine = true},
                                        kit::Calls(manager, &ProgressManager::ClearButton));
    // Needs both buttons in place, since it collects their texts from the row; the short BACK then
    // reads at the same size as CLEAR HISTORY.
    kit::SameSize(buttons, kit::ButtonTexts(buttons));

    // Hung from the safe panel's parent, as a child of the panel itself would leave the outer
    // bands undimmed, and built after the screen's other parts so that it lies over them.
    Confirm(safe->Parent(), manager);

    // The helpers have already set the manager's tabs, chart, texts and confirmation; these are
    // the references and colours that remain.
    manager->Figures = engine::Ref<SceneObject>(figures);
    manager->EmptyState = engine::Ref<SceneObject>(empty);
    manager->EmptyText = engine::Ref<engine::Label>(emptyText);
    manager->ClearButtonObject = engine::Ref<SceneObject>(clear);
    manager->SafeAreaPanel = engine::Ref<SceneObject>(safe);
    // The same colour Tabs gives each button, so an unchosen tab looks as it was built.
    manager->TabColor = colors::Surface;
    manager->TabChosenColor = colors::Accent;
    manager->TabTextColor = colors::Text;
    manager->TabChosenTextColor = colors::TileText;
    // Works on the whole canvas and so comes last, when every label exists, those of the
    // confirmation outside the safe panel included. A label added after this call would be missed.
    kit::FitTypeToScreen(scene.Canvas);
}

} // namespace quorrel

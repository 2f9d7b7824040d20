// Scene set-up: the game selection (scene 1). A heading, six game cards in a grid of two columns
// (each card is a button named as its game and shows the game's title, a sample of its numbers
// and a line on how it plays) and the way back. Everything sits in the one panel that slides.
#include "scenes/Scenes.h"

#include <array>

#include "engine/core/World.h"
#include "menus/FlexibleGridLayout.h"
#include "menus/SelectGameUIManager.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Ref;
using engine::SceneObject;
namespace colors = kit::colors;

struct GameCard {
    const char* Name; // the panel's name is the game's: it is what the controller reads
    const char* Title;
    const char* Sample;
    const char* Line;
    bool MirroredSample;
    float SamplePx = 110;
};

constexpr std::array<GameCard, 6> Cards{{
    {"Normal", "NORMAL FIFTY", "1 \xE2\x86\x92 50", "Tap 1 to 50 in order, against the clock", false},
    {"Reverse", "REVERSE FIFTY", "50 \xE2\x86\x92 1", "Count down from 50 to 1, against the clock", false},
    {"Timed", "SUPER MINUTE", "60 s", "Get as far as you can in one minute", false},
    {"Infinite", "INFINITE SECOND", "\xE2\x88\x9E", "A countdown on every tap that keeps getting shorter", false, 190},
    {"Roman", "ROMAN L", "I \xE2\x86\x92 L", "Tap I to L in Roman numerals, against the clock", false},
    {"Mirror", "MIRROR FIFTY", "1 \xE2\x86\x92 50", "1 to 50 with every number drawn mirrored", true},
}};

using kit::Part;

using kit::LabelIn;

void BuildCard(SceneObject* grid, const GameCard& card, const kit::Handler& onTap) {
    SceneObject* panel = grid->AddChild(card.Name);
    kit::Fill(panel, colors::Surface, kit::CornerRadius);
    kit::Tappable(panel, onTap);
    SceneObject* sample = Part(panel, "Sample", 0.06f, 0.56f, 0.94f, 0.92f);
    LabelIn(sample, card.Sample, card.SamplePx, colors::Accent, true);
    if (card.MirroredSample) sample->Scale = {-1, 1, 1};
    LabelIn(Part(panel, "Title", 0.06f, 0.38f, 0.94f, 0.56f), card.Title, 50, colors::Text, true);
    auto* line = LabelIn(Part(panel, "Line", 0.08f, 0.06f, 0.92f, 0.37f), card.Line, 38, colors::TextDim, false);
    line->MinFontSize = 30;
}

} // namespace

void BuildSelectGameScene(engine::World& world) {
    const auto scene = kit::OpenScene<SelectGameUIManager>(world, "SelectGameUIManager", "safeAreaPanel");
    SelectGameUIManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    SceneObject* heading = kit::Area(safe, "Heading", 60, 50, 960, 160);
    LabelIn(heading, "CHOOSE A GAME", kit::type::Title * 0.85f, colors::Text, true);
    SceneObject* hint = kit::Area(safe, "Hint", 90, 205, 900, 100);
    LabelIn(hint, "Infinite Second, Roman L and Mirror Fifty are played on free tries", 40, colors::TextDim, false);

    SceneObject* grid = kit::Area(safe, "SelectPanel", 48, 330, 984, 1500);
    auto* layout = grid->AddComponent<FlexibleGridLayout>();
    layout->fitType = FlexibleGridLayout::FitType::FixedColumns;
    layout->columns = 2;
    layout->spacing = {28, 28};
    layout->fitX = true;
    layout->fitY = true;
    for (const GameCard& card : Cards) BuildCard(grid, card, kit::Calls(manager, &SelectGameUIManager::GamePanelClick));
    // The six names read alike, the longest setting the size.
    std::vector<engine::Label*> titles;
    for (const auto& panel : grid->Children())
        if (SceneObject* t = panel->Find("Title")) titles.push_back(t->GetComponent<engine::Label>());
    kit::SameSize(grid, titles, 28);

    SceneObject* backSlot = kit::Area(safe, "BackSlot", 240, 1900, 600, 170);
    const kit::Look backLook{
        .Text = "BACK", .Icon = engine::SpriteId::Back, .IconAt = 0.14f, .IconSize = 80 * kit::ScreenScale()};
    kit::SlotButton(backSlot, "BackButton", backLook, kit::Calls(manager, &SelectGameUIManager::BackButton));

    manager->safeAreaPanel = Ref<SceneObject>(safe);
    manager->SelectPanel = Ref<SceneObject>(grid);
    kit::FitTypeToScreen(scene.Canvas);
}

} // namespace quorrel

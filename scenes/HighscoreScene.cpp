// Scene set-up: the highscores screen (scene 5). One card per game, its title and what its record
// measures beside the record itself, then Back, All games and Share. Everything sits in the
// safe-area panel, placed in fractions of it so other phone shapes fit.
#include "scenes/Scenes.h"

#include <array>

#include "engine/core/World.h"
#include "results/CardRowLayout.h"
#include "results/HighscoreManager.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::SceneObject;
namespace colors = kit::colors;

using kit::Calls;
using kit::LabelIn;
using kit::Part;

struct GameCard {
    const char* Field; // the label's name: the game's own
    const char* Title;
    const char* Measure;
};

constexpr std::array<GameCard, 6> Cards{{
    {"Normal", "NORMAL FIFTY", "Best time, 1 to 50"},
    {"Reverse", "REVERSE FIFTY", "Best time, 50 to 1"},
    {"Roman", "ROMAN L", "Best time, I to L"},
    {"Mirror", "MIRROR FIFTY", "Best time, mirrored"},
    {"Timed", "SUPER MINUTE", "Highest tile in 60 s"},
    {"Infinite", "INFINITE SECOND", "Highest tile reached"},
}};

} // namespace

void BuildHighscoreScene(engine::World& world) {
    const auto scene = kit::OpenScene<HighscoreManager>(world, "HighscoreManager", "SafeAreaPanel");
    HighscoreManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    SceneObject* heading = kit::Area(safe, "Heading", 48, 40, 984, 160);
    kit::Icon(heading, "TrophyIcon", engine::SpriteId::Trophy, colors::Warm, {0.08f, 0.5f}, 110);
    LabelIn(Part(heading, "HeadingText", 0.16f, 0, 0.66f, 1), "HIGHSCORES", kit::type::Title, colors::Text, true);
    // The way to the progress screen: beside the title, as the row below has no room for a fourth.
    SceneObject* progress = kit::SlotButton(Part(heading, "ProgressButtonSlot", 0.68f, 0, 1, 1), "ProgressButton",
                                            {.Text = "PROGRESS", .TextPx = 42, .OneLine = true},
                                            Calls(manager, &HighscoreManager::ProgressButton));
    progress->Find("Text")->GetComponent<engine::Label>()->MinFontSize = 22; // the narrowest phone's room

    std::array<engine::Label*, 6> values{};
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        const GameCard& card = Cards[i];
        const float y = 240 + static_cast<float>(i) * 252;
        SceneObject* c = kit::Area(safe, std::string(card.Field) + "Card", 48, y, 984, 226);
        kit::Fill(c, colors::Surface, kit::CornerRadius);
        LabelIn(Part(c, std::string(card.Field) + "Title", 0.05f, 0.46f, 0.56f, 0.9f), card.Title, kit::type::Body,
                colors::Text, true)
            ->AlignH = engine::HAlign::Left;
        LabelIn(Part(c, std::string(card.Field) + "Measure", 0.05f, 0.12f, 0.56f, 0.46f), card.Measure,
                kit::type::Caption, colors::TextDim, false)
            ->AlignH = engine::HAlign::Left;
        // A long record ("1234.568 s", "Tile 99999") shrinks on one line, its unit with it, and
        // keeps a clear gap from the title.
        values[i] = LabelIn(Part(c, card.Field, 0.6f, 0.14f, 0.95f, 0.86f), "No Score", 72, colors::Accent, true);
        values[i]->AlignH = engine::HAlign::Right;
        values[i]->WordWrap = false;
    }

    SceneObject* buttons = kit::Area(safe, "Buttons", 48, 1862, 984, 160);
    auto* row = buttons->AddComponent<CardRowLayout>();
    row->Spacing = 24;
    // The three read alike.
    kit::Look look{.TextPx = 42, .OneLine = true};
    look.Text = "BACK";
    kit::RowButton(buttons, "BackButton", look, Calls(manager, &HighscoreManager::BackButton));
    look.Text = "ALL GAMES";
    kit::RowButton(buttons, "MenuButton", look, Calls(manager, &HighscoreManager::MenuButton));
    look = {.Text = "SHARE", .Background = colors::Warm, .Ink = colors::TileText, .TextPx = 42, .OneLine = true};
    kit::RowButton(buttons, "ShareButton", look, Calls(manager, &HighscoreManager::ShareButton));
    kit::SameSize(buttons, kit::ButtonTexts(buttons));

    manager->Normal = engine::Ref<engine::Label>(values[0]);
    manager->Reverse = engine::Ref<engine::Label>(values[1]);
    manager->Roman = engine::Ref<engine::Label>(values[2]);
    manager->Mirror = engine::Ref<engine::Label>(values[3]);
    manager->Timed = engine::Ref<engine::Label>(values[4]);
    manager->Infinite = engine::Ref<engine::Label>(values[5]);
    manager->SafeAreaPanel = engine::Ref<SceneObject>(safe);
}

} // namespace quorrel

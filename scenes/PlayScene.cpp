// Scene set-up: the play screen (scene 3). From the top: the tools row (pause, the game's title,
// the lens), the clock and the target, the wrong-tap counter and the record, the 5 x 5 board, and
// the focus button within thumb reach at the bottom. The countdown, pause menu and game-over
// panel lie over the board. Everything is drawn on a reference column of 1080 x 2170 (the
// default phone's safe area) and scaled as one to fit the safe area, so the board stays square.
//
// The three tag groups: "Hide145" holds everything that enters at the start and leaves at the
// end and in focus mode; "Hide2bcd" the title and the focus hint, which stay through the end
// animation but leave in focus mode; "Hide23" the board's frame and the focus bar, whose
// backdrops fade in focus mode while the numbers and the focus button stay.
#include "scenes/Scenes.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/Modes.h"
#include "menus/FlexibleGridLayout.h"
#include "play/GameManager.h"
#include "play/LastLineView.h"
#include "play/NextTile.h"
#include "play/Tile.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::SpriteId;
using engine::Vec2;
namespace colors = kit::colors;

constexpr float RefW = 1080, RefH = 2170;
constexpr float RestingAlpha = 100.0f / 255.0f;
constexpr Color ToolBlack = Color::FromBytes(0, 0, 0, 255);  // the focus button's resting colour
constexpr Color CardBlack = Color::FromBytes(6, 9, 18, 255); // behind the clock: red on it stays legible

// Places objects by reference pixels (x, y from the top-left corner of the column) and scales
// sizes and type by the column's fit to the safe area.
struct Column {
    SceneObject* Root = nullptr;
    float S = 1; // reference pixels to screen pixels

    SceneObject* Area(const std::string& name, float x, float y, float w, float h) const {
        return kit::Area(Root, name, x, y, w, h, RefW, RefH);
    }
    float Px(float ref) const { return ref * S; }
};

using kit::Part;

using kit::LabelIn;

engine::Label* Caption(const Column& c, SceneObject* parent, const std::string& name, const std::string& text,
                       float left, float bottom, float right, float top) {
    auto* l = LabelIn(Part(parent, name, left, bottom, right, top), text, c.Px(kit::type::Caption), colors::TextDim, true);
    return l;
}

// A round tool button of `side` pixels centred in its slot, black at rest with a teal icon.
SceneObject* ToolButton(SceneObject* slot, const std::string& name, SpriteId sprite, float side, kit::Handler onTap) {
    return kit::IconButton(slot, name, {.Background = ToolBlack, .Ink = colors::Accent, .Icon = sprite},
                           {.Size = {side, side}}, std::move(onTap));
}

SceneObject* Card(SceneObject* o, Color color = CardBlack) {
    kit::Fill(o, color, kit::CornerRadius);
    return o;
}

Column MakeColumn(SceneObject* safeArea) {
    const engine::Rect safe = engine::Screen::SafeArea();
    Column c;
    c.S = std::min(safe.w / RefW, safe.h / RefH);
    c.Root = safeArea->AddChild("Content");
    c.Root->Place({0.5f, 0.5f}, {RefW * c.S, RefH * c.S});
    return c;
}

using kit::Calls;

void BuildTools(const Column& c, GameManager* gm) {
    SceneObject* title = c.Area("GameTitle", 220, 50, 640, 130);
    title->Tag = "Hide2bcd";
    LabelIn(title, Modes::GameTitle(), c.Px(58), colors::Text, true);

    SceneObject* pauseSlot = c.Area("PauseSlot", 40, 35, 160, 160);
    pauseSlot->Tag = "Hide145";
    gm->PauseButtonObject = Ref<SceneObject>(ToolButton(pauseSlot, "PauseButtonObject", SpriteId::Pause, c.Px(160),
                                                        Calls(gm, &GameManager::PauseButton)));

    SceneObject* lensSlot = c.Area("LensSlot", 880, 35, 160, 160);
    lensSlot->Tag = "Hide145";
    SceneObject* lens =
        ToolButton(lensSlot, "FindButton", SpriteId::Lens, c.Px(160), Calls(gm, &GameManager::FindButton));
    SceneObject* badge = Part(lens, "FindBadge", 0.62f, 0.62f, 1.06f, 1.06f);
    kit::Fill(badge, colors::Accent, c.Px(36))->RaycastTarget = false;
    SceneObject* count = Part(badge, "FindButtonText", 0.1f, 0.1f, 0.9f, 0.9f);
    gm->FindButtonText = Ref<engine::Label>(LabelIn(count, "3", c.Px(48), colors::TileText, true));
}

void BuildClockAndTarget(const Column& c, GameManager* gm) {
    SceneObject* clock = Card(c.Area("ClockCard", 40, 225, 490, 280));
    clock->Tag = "Hide145";
    kit::Icon(Part(clock, "ClockIconSlot", 0.05f, 0.72f, 0.17f, 0.94f), "TimerIcon", SpriteId::Timer, colors::TextDim,
              {0.5f, 0.5f}, c.Px(48));
    Caption(c, clock, "ClockCaption", "TIME", 0.18f, 0.72f, 0.95f, 0.94f)->AlignH = engine::HAlign::Left;
    auto* time = LabelIn(Part(clock, "TimeText", 0.06f, 0.06f, 0.94f, 0.72f), "0.00", c.Px(120),
                         Color{1, 1, 1, 1}, true);
    gm->TimeText = Ref<engine::Label>(time);

    SceneObject* target = Card(c.Area("TargetCard", 550, 225, 490, 280));
    target->Tag = "Hide145";
    kit::Icon(Part(target, "TargetIconSlot", 0.05f, 0.72f, 0.17f, 0.94f), "TargetIcon", SpriteId::Target,
              colors::TextDim, {0.5f, 0.5f}, c.Px(48));
    Caption(c, target, "TargetCaption", "NEXT", 0.18f, 0.72f, 0.95f, 0.94f)->AlignH = engine::HAlign::Left;
    SceneObject* next = Part(target, "NextTile", 0.06f, 0.04f, 0.94f, 0.74f);
    LabelIn(Part(next, "Text", 0, 0, 1, 1), "1", c.Px(150), colors::Accent, true);
    next->AddComponent<NextTile>()->manager = Ref<GameManager>(gm);
}

void BuildCounters(const Column& c, GameManager* gm) {
    SceneObject* wrong = c.Area("WrongClicksCard", 40, 530, 490, 160);
    wrong->Tag = "Hide145";
    // The frame shakes after every wrong tap; its holder carries the tag so a shake never undoes
    // the focus mode's shrinking.
    SceneObject* frame = Card(Part(wrong, "WrongClicksFrame", 0, 0, 1, 1));
    kit::Icon(Part(frame, "WrongIconSlot", 0.03f, 0.15f, 0.2f, 0.85f), "WrongTapsIcon", SpriteId::WrongTaps,
              colors::Danger, {0.5f, 0.5f}, c.Px(64));
    Caption(c, frame, "WrongCaption", "WRONG TAPS LEFT", 0.22f, 0.2f, 0.74f, 0.8f)->AlignH = engine::HAlign::Left;
    auto* counter = LabelIn(Part(frame, "WrongClicksText", 0.74f, 0.1f, 0.96f, 0.9f), "3", c.Px(84), colors::Text, true);
    gm->WrongClicksText = Ref<engine::Label>(counter);

    SceneObject* record = Card(c.Area("RecordCard", 550, 530, 490, 160));
    record->Tag = "Hide145";
    kit::Icon(Part(record, "RecordIconSlot", 0.03f, 0.15f, 0.18f, 0.85f), "TrophyIcon", SpriteId::Trophy, colors::Warm,
              {0.5f, 0.5f}, c.Px(64));
    auto* bestCaption = Caption(c, record, "RecordCaption", "BEST", 0.2f, 0.2f, 0.46f, 0.8f);
    kit::SameSize(record, {frame->Find("WrongCaption")->GetComponent<engine::Label>(), bestCaption});
    bestCaption->AlignH = engine::HAlign::Left;
    bestCaption->WordWrap = false; // shrinks on a narrow phone rather than break the word
    // A long record ("1234.57s", "100000.00s") shrinks on one line, with a clear gap from BEST.
    auto* best = LabelIn(Part(record, "HighscoreText", 0.52f, 0.12f, 0.96f, 0.88f), "---", c.Px(66), colors::Text, true);
    best->AlignH = engine::HAlign::Right;
    best->WordWrap = false;
    best->MinFontSize = c.Px(28);
    gm->HighscoreText = Ref<engine::Label>(best);
}

void BuildBoard(const Column& c, GameManager* gm, AudioManager* audio) {
    SceneObject* frame = c.Area("BoardFrame", 20, 730, 1040, 1040);
    frame->Tag = "Hide23";
    kit::Fill(frame, Color{colors::Accent.r, colors::Accent.g, colors::Accent.b, RestingAlpha}, c.Px(44))
        ->RaycastTarget = false;

    SceneObject* numbers = kit::StretchedPanel(frame, "HideNumberPanel", c.Px(20), c.Px(20), c.Px(20), c.Px(20));
    gm->HideNumberPanel = Ref<SceneObject>(numbers);
    SceneObject* board = kit::StretchedPanel(numbers, "Board");
    auto* grid = board->AddComponent<FlexibleGridLayout>();
    grid->fitType = FlexibleGridLayout::FitType::FixedColumns;
    grid->columns = 5;
    grid->fitX = true;
    grid->fitY = true;
    grid->spacing = {c.Px(12), c.Px(12)};

    const Ref<SceneObject> managerObject(gm->Owner());
    for (int i = 0; i < 25; ++i) {
        std::string name = "Tile" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        SceneObject* tile = board->AddChild(name);
        // The tile's own image is the faint plate round its box: tapping there is not judged,
        // and it fades in focus mode.
        kit::Fill(tile, Color{1, 1, 1, RestingAlpha}, c.Px(30));
        SceneObject* box = kit::StretchedPanel(tile, "Box", c.Px(7), c.Px(7), c.Px(7), c.Px(7));
        kit::Fill(box, colors::Tile, c.Px(24))->RaycastTarget = false;
        SceneObject* text = kit::StretchedPanel(box, "Text");
        auto* label = kit::Text(text, "", c.Px(92), colors::TileText, true);
        label->WordWrap = false; // a long numeral (XXXVIII) shrinks rather than breaks
        label->RaycastTarget = true; // the judged tap lands on the number's label
        auto* t = tile->AddComponent<Tile>();
        t->managerObject = managerObject;
        t->audioManager = Ref<AudioManager>(audio);
    }
}

void BuildCountdown(const Column& c, GameManager* gm) {
    SceneObject* holder = c.Area("Countdown", 20, 730, 1040, 1040);
    holder->Tag = "Hide23";
    SceneObject* panel = kit::StretchedPanel(holder, "CountDownPanel");
    // Opaque, so the numbers cannot be learnt before the clock runs, and a raycast target, so
    // no tap reaches the board before then.
    kit::Fill(panel, colors::Background, c.Px(44));
    gm->CountDownPanel = Ref<SceneObject>(panel);

    // The text the countdown cuts, line by line from the end; it is followed by the line below
    // and never drawn itself.
    SceneObject* steps = kit::StretchedPanel(panel, "CountdownText");
    auto* stepsLabel = LabelIn(steps, "START\n1\n2\n3", c.Px(60), colors::Accent, true);
    steps->SetActive(false);

    Caption(c, panel, "CountdownCaption", "GET READY", 0.1f, 0.76f, 0.9f, 0.9f);
    SceneObject* line = Part(panel, "CountdownLine", 0.05f, 0.2f, 0.95f, 0.76f);
    LabelIn(line, "3", c.Px(300), colors::Accent, true);
    line->AddComponent<LastLineView>()->Source = Ref<engine::Label>(stepsLabel);
}

// A wide button of the pause menu, its centre `centre` reference pixels above the menu's bottom.
SceneObject* PauseMenuButton(const Column& c, SceneObject* menu, const std::string& name, const kit::Look& look,
                             float centre, kit::Handler onTap) {
    const kit::Place place{.Anchor = {0.5f, 0}, .Size = {c.Px(600), c.Px(150)}, .Offset = {0, c.Px(centre)}};
    return kit::TextButton(menu, name, look, place, std::move(onTap));
}

void BuildPauseMenu(const Column& c, GameManager* gm) {
    SceneObject* menu = Card(c.Area("PauseMenu", 140, 880, 800, 760), colors::Surface);
    gm->PauseMenu = Ref<SceneObject>(menu);
    LabelIn(Part(menu, "PauseTitle", 0.1f, 0.78f, 0.9f, 0.94f), "PAUSED", c.Px(kit::type::Heading), colors::Text, true);
    const kit::Look continueLook{.Text = "CONTINUE", .Background = colors::Accent, .Ink = colors::TileText};
    PauseMenuButton(c, menu, "ContinueButton", continueLook, 480, Calls(gm, &GameManager::ContinueButton));
    gm->RestartButton = Ref<SceneObject>(
        PauseMenuButton(c, menu, "RestartButton", {.Text = "RESTART"}, 300, Calls(gm, &GameManager::RestartMethod)));
    PauseMenuButton(c, menu, "ExitButton", {.Text = "EXIT"}, 120, Calls(gm, &GameManager::ExitButton));
}

void BuildGameOver(const Column& c, GameManager* gm) {
    SceneObject* over = Card(c.Area("GameOverPanel", 140, 1050, 800, 400), colors::Surface);
    LabelIn(Part(over, "GameOverText", 0.06f, 0.15f, 0.94f, 0.85f), "GAME OVER", c.Px(118), colors::Warm, true)
        ->WordWrap = false;
    over->SetActive(false);
    gm->GameOverPanel = Ref<SceneObject>(over);
}

void BuildFocusBar(const Column& c, GameManager* gm) {
    SceneObject* bar = c.Area("FocusBar", 40, 1820, 1000, 300);
    bar->Tag = "Hide23";
    kit::Fill(bar, Color{colors::Surface.r, colors::Surface.g, colors::Surface.b, RestingAlpha}, c.Px(44))
        ->RaycastTarget = false;
    ToolButton(bar, "FocusButton", SpriteId::Focus, c.Px(220), Calls(gm, &GameManager::FocusButton));

    SceneObject* hint = Part(bar, "FocusHint", 0.64f, 0.25f, 0.97f, 0.75f);
    hint->Tag = "Hide2bcd";
    LabelIn(hint, "FOCUS", c.Px(kit::type::Caption), colors::TextDim, true)->AlignH = engine::HAlign::Left;
}

} // namespace

void BuildPlayScene(engine::World& world) {
    const auto scene = kit::OpenScene<GameManager>(world, "GameManager", "SafeAreaPanel");
    GameManager* gm = scene.Manager;
    AudioManager* audio = scene.Audio;

    Column c = MakeColumn(scene.Safe);
    BuildTools(c, gm);
    BuildClockAndTarget(c, gm);
    BuildCounters(c, gm);
    BuildBoard(c, gm, audio);
    BuildFocusBar(c, gm);
    BuildCountdown(c, gm);
    BuildPauseMenu(c, gm);
    BuildGameOver(c, gm);
}

} // namespace quorrel

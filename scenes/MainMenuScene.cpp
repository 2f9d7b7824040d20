// Scene set-up: the main menu (scene 0). The game's name at the top; below it the main buttons,
// and in the same place the settings and the extras, which open as the main buttons fold away.
// About and credits open as cards over the extras. Every folding panel holds its buttons in
// slots, so the fold tweens the slot and a tap's shake tweens the button: the two never cancel
// each other. The ad service lives here too, as in every player's start.
#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "lobby/AdManager.h"
#include "menus/ContrastText.h"
#include "menus/SwitchStateText.h"
#include "menus/UIManager.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::SpriteId;
using engine::Vec2;
namespace colors = kit::colors;

constexpr const char* AboutText =
    "<b>Quorrel</b> is six quick games on one board of 25 numbered tiles.\n"
    "\n"
    "Tap the tile that shows the next number, as fast as you can. A tile you tap right takes a "
    "new number; a wrong tap costs one of your three mistakes (Infinite Second allows none).\n"
    "\n"
    "<b>Normal Fifty</b> and <b>Reverse Fifty</b> run from 1 to 50 and back against the stopwatch. "
    "<b>Roman L</b> counts in numerals, <b>Mirror Fifty</b> shows every number mirrored. "
    "<b>Super Minute</b> gives you 60 seconds to get as far as you can, and <b>Infinite Second</b> "
    "a countdown for every tap that keeps getting shorter.\n"
    "\n"
    "The lens finds the next number three times a game, focus mode hides everything but the "
    "tiles, and pause stops the clock.";

constexpr const char* CreditsText =
    "<b>Made by the Quorrel developers</b>\n"
    "\n"
    "Design, code, sounds and artwork: the Quorrel developers.\n"
    "\n"
    "Every sound is synthesised by the game itself as it starts. Text is set in DejaVu Sans.\n"
    "\n"
    "Built on SDL2 with SDL2_ttf and SDL2_mixer, FreeType, zlib, SQLite, libcurl, Fontconfig, "
    "CLI11 and JSON for Modern C++.\n"
    "\n"
    "Thank you for playing!";

using kit::Calls;

SceneObject* Heading(SceneObject* panel, const std::string& text, float y) {
    SceneObject* slot = kit::Area(panel, "HeadingSlot", 120, y, 840, 120);
    kit::Text(slot, text, kit::type::Heading, colors::TextDim, true)->RaycastTarget = false;
    return slot;
}

// A card of text over the extras: heading, body and a close button, each in its own slot.
SceneObject* TextCard(SceneObject* safe, const std::string& name, const std::string& heading, const std::string& body,
                      const std::string& closeName, kit::Handler onClose) {
    constexpr float W = 984, H = 1410;
    SceneObject* card = kit::Area(safe, name, 48, 720, W, H);
    kit::Fill(card, colors::Surface, kit::CornerRadius);
    SceneObject* head = kit::Area(card, "HeadingSlot", 60, 50, 864, 120, W, H);
    kit::Text(head, heading, kit::type::Heading, colors::Accent, true)->RaycastTarget = false;
    SceneObject* text = kit::Area(card, "BodySlot", 60, 200, 864, 980, W, H);
    auto* label = kit::Text(text, body, 50, colors::Text);
    label->MinFontSize = 34;
    label->AlignH = engine::HAlign::Left;
    label->AlignV = engine::VAlign::Top;
    label->RaycastTarget = false;
    SceneObject* closeSlot = kit::Area(card, closeName + "Slot", 192, 1220, 600, 150, W, H);
    kit::SlotButton(closeSlot, closeName, {.Text = "CLOSE"}, std::move(onClose));
    card->SetActive(false);
    return card;
}

// A switch of the settings: its colour is set by the controller; the word beside the name says
// the same as the colour; text and icon take the darker or lighter ink, whichever reads.
SceneObject* Switch(SceneObject* panel, const std::string& name, const std::string& text, SpriteId icon, float y,
                    engine::Color onColor, kit::Handler onTap) {
    const kit::Look look{.Text = text, .Background = onColor, .Ink = colors::TileText, .Icon = icon};
    SceneObject* b = kit::MenuButton(panel, name, look, {.Y = y, .Height = 200}, std::move(onTap));
    auto* image = b->GetComponent<engine::Image>();
    SceneObject* label = b->Find("Text");
    const float scale = kit::ScreenScale();
    label->Stretch(200 * scale, 8, 200 * scale, 8);
    auto* readable = label->AddComponent<ContrastText>();
    readable->Backdrop = Ref<engine::Image>(image);
    readable->Beneath = colors::Background;
    readable->Light = colors::Text;
    readable->Dark = engine::Color{0, 0, 0, 1};
    SceneObject* state = kit::Panel(b, "State", {.Anchor = {0.88f, 0.5f}, .Size = Vec2{150, 100} * scale});
    auto* stateLabel = kit::Text(state, "ON", kit::type::Body, engine::Color{0, 0, 0, 1}, true);
    stateLabel->RaycastTarget = false;
    auto* word = state->AddComponent<SwitchStateText>();
    word->Switch = Ref<engine::Image>(image);
    word->OnColor = onColor;
    auto* wordInk = state->AddComponent<ContrastText>();
    wordInk->Backdrop = Ref<engine::Image>(image);
    wordInk->Beneath = colors::Background;
    wordInk->Light = colors::Text;
    wordInk->Dark = engine::Color{0, 0, 0, 1};
    if (auto* iconImage = b->Find("Icon")->GetComponent<engine::Image>()) iconImage->Tint = engine::Color{0, 0, 0, 1};
    return b;
}

} // namespace

void BuildMainMenuScene(engine::World& world) {
    // The one ad service: it keeps itself across scene loads, and a copy made when this scene
    // loads again destroys itself.
    world.CreateRoot("AdManager")->AddComponent<AdManager>();

    const auto scene = kit::OpenScene<UIManager>(world, "UIManager", "SafeArea");
    UIManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    // The game's name and mark stay while the panels below come and go.
    SceneObject* logo = kit::Area(safe, "Logo", 400, 110, 280, 280);
    kit::Fill(logo, colors::Surface, 64)->RaycastTarget = false;
    kit::Icon(logo, "Mark", SpriteId::Grid, colors::Accent, {0.5f, 0.5f}, 190 * kit::ScreenScale());
    SceneObject* gameName = kit::Area(safe, "GameName", 60, 420, 960, 180);
    kit::LabelIn(gameName, "QUORREL", 150, colors::Text, true);
    SceneObject* tagline = kit::Area(safe, "Tagline", 60, 610, 960, 80);
    kit::LabelIn(tagline, "Six games of tapping numbers in order", kit::type::Caption, colors::TextDim, false);

    // The main buttons, in slots: the direct children of the menu panel.
    SceneObject* menu = kit::Area(safe, "menuPanel", 0, 0, 1080, 2170);
    kit::MenuButton(menu, "Play", {.Text = "PLAY", .Background = colors::Accent, .Ink = colors::TileText,
                                   .Icon = SpriteId::Play},
                    {.Y = 860, .Height = 220}, Calls(manager, &UIManager::Play));
    kit::MenuButton(menu, "SettingsButton", {.Text = "SETTINGS", .Icon = SpriteId::Gear}, {.Y = 1130},
                    Calls(manager, &UIManager::SettingsButton));
    kit::MenuButton(menu, "ExtrasButton", {.Text = "EXTRAS", .Icon = SpriteId::Info}, {.Y = 1340},
                    Calls(manager, &UIManager::ExtrasButton));
    kit::MenuButton(menu, "RateUs", {.Text = "RATE US", .Icon = SpriteId::Star}, {.Y = 1550},
                    Calls(manager, &UIManager::RateUs));
    kit::MenuButton(menu, "Exit", {.Text = "EXIT", .Background = colors::Surface, .Icon = SpriteId::Exit},
                    {.Y = 1760}, Calls(manager, &UIManager::Exit));

    // The settings: two switches and the way back.
    SceneObject* settings = kit::Area(safe, "settingsPanel", 0, 0, 1080, 2170);
    Heading(settings, "SETTINGS", 860);
    SceneObject* vibration = Switch(settings, "vibrationButton", "VIBRATION", SpriteId::Vibration, 1010,
                                    manager->greenColor, Calls(manager, &UIManager::ToggleVibration));
    SceneObject* sound = Switch(settings, "soundButton", "SOUND", SpriteId::Sound, 1250, manager->greenColor,
                                Calls(manager, &UIManager::ToggleSound));
    kit::MenuButton(settings, "BackButton", {.Text = "BACK", .Icon = SpriteId::Back}, {.Y = 1760},
                    Calls(manager, &UIManager::BackButton));
    settings->SetActive(false);

    // The extras: their buttons sit in one container, which folds away under about and credits.
    SceneObject* extras = kit::Area(safe, "extrasPanel", 0, 0, 1080, 2170);
    Heading(extras, "EXTRAS", 860);
    SceneObject* extrasButtons = kit::Area(extras, "ExtrasButtonsPanel", 0, 0, 1080, 2170);
    kit::MenuButton(extrasButtons, "AboutButton", {.Text = "ABOUT", .Icon = SpriteId::Info}, {.Y = 1000, .Height = 150},
                    Calls(manager, &UIManager::AboutButton));
    kit::MenuButton(extrasButtons, "CreditsButton", {.Text = "CREDITS", .Icon = SpriteId::Heart},
                    {.Y = 1180, .Height = 150}, Calls(manager, &UIManager::CreditsButton));
    kit::MenuButton(extrasButtons, "CheckOutButton", {.Text = "OUR VIDEOS", .Icon = SpriteId::Play},
                    {.Y = 1360, .Height = 150}, Calls(manager, &UIManager::CheckOutButton));
    kit::MenuButton(extrasButtons, "PrivacyPolicyButton", {.Text = "PRIVACY POLICY"}, {.Y = 1540, .Height = 150},
                    Calls(manager, &UIManager::PrivacyPolicyButton));
    kit::MenuButton(extrasButtons, "BackButton", {.Text = "BACK", .Icon = SpriteId::Back}, {.Y = 1760},
                    Calls(manager, &UIManager::BackButton));
    extras->SetActive(false);

    SceneObject* about =
        TextCard(safe, "AboutPanel", "ABOUT", AboutText, "AboutClose", Calls(manager, &UIManager::AboutClose));
    SceneObject* credits = TextCard(safe, "CreditsPanel", "CREDITS", CreditsText, "CreditsClose",
                                    Calls(manager, &UIManager::CreditsClose));

    manager->menuPanel = Ref<SceneObject>(menu);
    manager->extrasPanel = Ref<SceneObject>(extras);
    manager->settingsPanel = Ref<SceneObject>(settings);
    manager->vibrationButton = Ref<engine::Button>(vibration->GetComponent<engine::Button>());
    manager->soundButton = Ref<engine::Button>(sound->GetComponent<engine::Button>());
    manager->ExtrasButtonsPanel = Ref<SceneObject>(extrasButtons);
    manager->AboutPanel = Ref<SceneObject>(about);
    manager->CreditsPanel = Ref<SceneObject>(credits);
    kit::FitTypeToScreen(scene.Canvas);
}

} // namespace quorrel

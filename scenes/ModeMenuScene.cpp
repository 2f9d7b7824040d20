// Scene set-up: the mode menu (scene 2), the lobby of the chosen game. Its title at the top, then
// the play button, the highscores, the instructions and the way back, each in a slot of the
// buttons panel so the fold under the instructions and a tap's shake or pulse never cancel each
// other. The instructions open as a card over the whole screen. The controller writes the title,
// the instructions and the play button's text and colour.
#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/Challenges.h"
#include "game/Modes.h"
#include "lobby/ModeMenuUIManager.h"
#include "menus/ContrastText.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::SpriteId;
namespace colors = kit::colors;

using kit::Calls;

} // namespace

void BuildModeMenuScene(engine::World& world) {
    const auto scene = kit::OpenScene<ModeMenuUIManager>(world, "ModeMenuUIManager", "safeAreaPanel");
    ModeMenuUIManager* manager = scene.Manager;
    SceneObject* safe = scene.Safe;

    // A friend's challenge takes a card under the title, which moves up to make room for it.
    const bool challenge = Challenges::For(Modes::Mode).has_value();
    const float lift = challenge ? 64 : 0;
    SceneObject* titleObject = kit::Area(safe, "ModeTitle", 60, 150 - lift, 960, 220);
    auto* title = kit::Text(titleObject, "", kit::type::Title, colors::Text, true);
    title->RaycastTarget = false;
    SceneObject* rule = kit::Area(safe, "TitleRule", 390, 400 - lift, 300, 12);
    kit::Fill(rule, colors::Accent, 6)->RaycastTarget = false;
    engine::Label* challengeText = nullptr;
    if (challenge) {
        SceneObject* card = kit::Area(safe, "ChallengeCard", 120, 384, 840, 196);
        kit::Fill(card, colors::Surface, kit::CornerRadius)->RaycastTarget = false;
        SceneObject* textObject = kit::StretchedPanel(card, "ChallengeText", 32, 16, 32, 16);
        auto* text = kit::Text(textObject, "", kit::type::Body, colors::Warm, true);
        text->MinFontSize = 30;
        text->RaycastTarget = false;
        challengeText = text;
    }

    SceneObject* buttons = kit::Area(safe, "ButtonsPanel", 0, 0, 1080, 2170);
    // The play button's colour is the controller's to set; this one shows while free tries are
    // left. Its text picks the ink that reads on whatever colour it has.
    const kit::Look playLook{.Text = "PLAY", .Background = colors::Accent, .Ink = colors::TileText, .TextPx = 110};
    SceneObject* play = kit::MenuButton(buttons, "PlayButtonObject", playLook, {.Y = 640, .Height = 360},
                                        Calls(manager, &ModeMenuUIManager::PlayButton));
    SceneObject* playText = play->Find("Text");
    playText->Stretch(40, 24, 40, 24);
    auto* readable = playText->AddComponent<ContrastText>();
    readable->Backdrop = Ref<engine::Image>(play->GetComponent<engine::Image>());
    readable->Beneath = colors::Background;
    readable->Light = engine::Color{1, 1, 1, 1};
    readable->Dark = engine::Color{0, 0, 0, 1};

    kit::MenuButton(buttons, "HighscoreButton", {.Text = "HIGHSCORES", .Icon = SpriteId::Trophy},
                    {.Y = 1120, .Height = 180}, Calls(manager, &ModeMenuUIManager::HighscoreButton));
    kit::MenuButton(buttons, "InstructionsButton", {.Text = "HOW TO PLAY", .Icon = SpriteId::Info},
                    {.Y = 1340, .Height = 180}, Calls(manager, &ModeMenuUIManager::InstructionsButton));
    kit::MenuButton(buttons, "BackButton", {.Text = "BACK", .Background = colors::Surface, .Icon = SpriteId::Back},
                    {.Y = 1760}, Calls(manager, &ModeMenuUIManager::BackButton));

    // The instructions card covers the screen; its parts are its direct children.
    constexpr float W = 1032, H = 2122;
    SceneObject* overlay = kit::Area(safe, "InstructionsPanel", 24, 24, W, H);
    kit::Fill(overlay, colors::Surface, kit::CornerRadius);
    SceneObject* head = kit::Area(overlay, "HeadingSlot", 48, 40, 936, 120, W, H);
    kit::Text(head, "HOW TO PLAY", kit::type::Heading, colors::Accent, true)->RaycastTarget = false;
    SceneObject* textSlot = kit::Area(overlay, "InstructionsSlot", 48, 180, 936, 1700, W, H);
    SceneObject* textObject = kit::StretchedPanel(textSlot, "Instructions");
    auto* instructions = kit::Text(textObject, "", 50, colors::Text);
    instructions->MinFontSize = 34;
    instructions->AlignH = engine::HAlign::Left;
    instructions->AlignV = engine::VAlign::Top;
    instructions->RaycastTarget = false;
    SceneObject* closeSlot = kit::Area(overlay, "InstructionsCloseSlot", 216, 1924, 600, 160, W, H);
    const kit::Look closeLook{.Text = "CLOSE", .Background = colors::Accent, .Ink = colors::TileText};
    kit::SlotButton(closeSlot, "InstructionsClose", closeLook, Calls(manager, &ModeMenuUIManager::InstructionsClose));
    overlay->SetActive(false);

    manager->ModeTitle = Ref<engine::Label>(title);
    manager->safeAreaPanel = Ref<SceneObject>(safe);
    manager->ButtonsPanel = Ref<SceneObject>(buttons);
    manager->InstructionsPanel = Ref<SceneObject>(overlay);
    manager->PlayButtonObject = Ref<SceneObject>(play);
    manager->Instructions = Ref<engine::Label>(instructions);
    if (challengeText) manager->ChallengeText = Ref<engine::Label>(challengeText);
    kit::FitTypeToScreen(scene.Canvas);
}

} // namespace quorrel

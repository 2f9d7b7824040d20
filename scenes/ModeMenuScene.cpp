// Scene set-up: the mode menu (scene 2), the lobby of the chosen game. Its title at the top, then
// the play button, the highscores, the instructions and the way back, each in a slot of the
// buttons panel so the fold under the instructions and a tap's shake or pulse never cancel each
// other. The instructions open as a card over the whole screen. The controller writes the title,
// the instructions and the play button's text and colour.
#include "scenes/Scenes.h"

#include "audio/AudioManager.h"
#include "engine/core/World.h"
#include "engine/platform/SoundPlayer.h"
#include "lobby/ModeMenuUIManager.h"
#include "menus/ContrastText.h"
#include "menus/SafeAreaDetection.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::SpriteId;
namespace colors = kit::colors;

using Handler = void (ModeMenuUIManager::*)();

std::function<void()> Calling(Ref<ModeMenuUIManager> m, Handler handler) {
    return [m, handler] {
        if (ModeMenuUIManager* manager = m.Get()) (manager->*handler)();
    };
}

SceneObject* SlotButton(SceneObject* panel, const std::string& name, const std::string& text, SpriteId icon, float y,
                        float h, engine::Color background, engine::Color ink, std::function<void()> onClick) {
    SceneObject* slot = kit::Area(panel, name + "Slot", 120, y, 840, h);
    SceneObject* b =
        kit::TextButton(slot, name, text, {0.5f, 0.5f}, {100, 100}, {0, 0}, background, std::move(onClick), ink);
    b->Stretch();
    if (icon != SpriteId::None) kit::Icon(b, "Icon", icon, {0.1f, 0.5f}, h * 0.46f * kit::ScreenScale(), {0, 0}, ink);
    return b;
}

} // namespace

void BuildModeMenuScene(engine::World& world) {
    SceneObject* canvas = kit::Canvas(world);
    canvas->AddComponent<SafeAreaDetection>();

    AudioManager* audio = kit::SceneAudio(canvas);

    SceneObject* controller = canvas->AddChild("ModeMenuUIManager");
    auto* manager = controller->AddComponent<ModeMenuUIManager>();
    Ref<ModeMenuUIManager> m(manager);

    SceneObject* safe = kit::SafeAreaRoot(canvas, "safeAreaPanel");

    SceneObject* titleObject = kit::Area(safe, "ModeTitle", 60, 150, 960, 220);
    auto* title = kit::Text(titleObject, "", kit::type::Title, colors::Text, true);
    title->RaycastTarget = false;
    SceneObject* rule = kit::Area(safe, "TitleRule", 390, 400, 300, 12);
    kit::Fill(rule, colors::Accent, 6)->RaycastTarget = false;

    SceneObject* buttons = kit::Area(safe, "ButtonsPanel", 0, 0, 1080, 2170);
    // The play button's colour is the controller's to set; this one shows while free tries are
    // left. Its text picks the ink that reads on whatever colour it has.
    SceneObject* play = SlotButton(buttons, "PlayButtonObject", "PLAY", SpriteId::None, 640, 360, colors::Accent,
                                   colors::TileText, Calling(m, &ModeMenuUIManager::PlayButton));
    SceneObject* playText = play->Find("Text");
    playText->Stretch(40, 24, 40, 24);
    auto* playLabel = playText->GetComponent<engine::Label>();
    playLabel->FontSize = 110;
    auto* readable = playText->AddComponent<ContrastText>();
    readable->Backdrop = Ref<engine::Image>(play->GetComponent<engine::Image>());
    readable->Beneath = colors::Background;
    readable->Light = engine::Color{1, 1, 1, 1};
    readable->Dark = engine::Color{0, 0, 0, 1};

    SlotButton(buttons, "HighscoreButton", "HIGHSCORES", SpriteId::Trophy, 1120, 180, colors::SurfaceRaised,
               colors::Text, Calling(m, &ModeMenuUIManager::HighscoreButton));
    SlotButton(buttons, "InstructionsButton", "HOW TO PLAY", SpriteId::Info, 1340, 180, colors::SurfaceRaised,
               colors::Text, Calling(m, &ModeMenuUIManager::InstructionsButton));
    SlotButton(buttons, "BackButton", "BACK", SpriteId::Back, 1760, 170, colors::Surface, colors::Text,
               Calling(m, &ModeMenuUIManager::BackButton));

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
    SceneObject* close = kit::TextButton(closeSlot, "InstructionsClose", "CLOSE", {0.5f, 0.5f}, {100, 100}, {0, 0},
                                         colors::Accent, Calling(m, &ModeMenuUIManager::InstructionsClose),
                                         colors::TileText);
    close->Stretch();
    overlay->SetActive(false);

    manager->audioManager = Ref<AudioManager>(audio);
    manager->ModeTitle = Ref<engine::Label>(title);
    manager->safeAreaPanel = Ref<SceneObject>(safe);
    manager->ButtonsPanel = Ref<SceneObject>(buttons);
    manager->InstructionsPanel = Ref<SceneObject>(overlay);
    manager->PlayButtonObject = Ref<SceneObject>(play);
    manager->Instructions = Ref<engine::Label>(instructions);
    kit::FitTypeToScreen(canvas);
}

} // namespace quorrel

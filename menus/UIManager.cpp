// The main menu. Every navigation handler passes the `clicked` guard first; the switches have
// none. Tween callbacks hold a handle to this controller, never the controller itself, since the
// scene may be gone by the time they run.
#include "menus/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/BuildSettings.h"
#include "game/Modes.h"
#include "menus/PanelFolds.h"
#include "menus/SafeAreaFrame.h"
#include "stores/MyUtility.h"

namespace quorrel {

using engine::Ease;
using engine::SceneObject;
using engine::Tweens;

namespace {

const std::string VibrationKey = "vibration";
const std::string SoundKey = "sound";

engine::Vec2 Flat2(engine::Vec3 v) { return {v.x, v.y}; }

} // namespace

void UIManager::Awake() {
    CHECK_REFERENCES("UIManager", audioManager, menuPanel, extrasPanel, settingsPanel, vibrationButton, soundButton,
                     ExtrasButtonsPanel, AboutPanel, CreditsPanel);
    const SafeAreaFrame frame = SafeAreaFrame::Current();
    ScreenWidth = frame.Width;
    ScreenHeight = frame.Height;
    ceterPos = frame.Point(0.5f, 0.5f);
    menuPos = frame.Point(-0.5f, 0.5f);
    if (SceneObject* menu = menuPanel.Get()) menu->SetWorldPosition(Flat2(menuPos));

    vibration = LoadSwitch(VibrationKey, vibrationButton.Get());
    MyUtility::Vibrate = vibration;
    sound = LoadSwitch(SoundKey, soundButton.Get());
    MyUtility::Sound = sound;
}

void UIManager::Start() {
    Modes::Staus = GameStaus::Menu;
    MyUtility::LoadFreeGamesCount();
    Tweens::Move(menuPanel.Get(), Flat2(ceterPos), 0.5f).SetEase(Ease::OutBack);
}

void UIManager::Update() {
    if (!MyUtility::BackKeyPressed()) return;
    // The about and credits panels have their own close buttons; the key must not pull the
    // menu out from under them.
    if (aboutOpen || creditsOpen) return;
    BackButton(nullptr);
}

// A stored value other than 1 reads as off.
bool UIManager::LoadSwitch(const std::string& prefKey, engine::Button* button) {
    const bool on = engine::Preferences::GetInt(prefKey, 1) == 1;
    SetSwitchColor(button, on ? greenColor : redColor);
    return on;
}

void UIManager::SetSwitchColor(engine::Button* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->Owner()->GetComponent<engine::Image>()) image->Tint = color;
}

void UIManager::PlayRight() {
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
}

void UIManager::PlayWrong() {
    if (AudioManager* audio = audioManager.Get()) audio->PlayWrongClickSFX();
}

void UIManager::Play(engine::Button* butt) {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton(butt);
    MyUtility::MoveLeftToRightSelectMenu = false;
    engine::Ref<UIManager> self(this);
    Tweens::Move(menuPanel.Get(), Flat2(menuPos), 0.5f).Delay(0.25f).SetEase(Ease::InBack).OnComplete([self] {
        UIManager* me = self.Get();
        if (!me) return;
        me->StartRoutine(MyUtility::ChangeSceneWithDelay(engine::World::Get().ActiveSceneIndex() + 1, 0));
        me->Release();
    });
}

bool UIManager::MenuAtRest() const {
    if (aboutOpen || creditsOpen) return false;
    const SceneObject* menu = menuPanel.Get();
    if (!menu || !menu->ActiveInHierarchy() || Tweens::CountOn(menu) > 0) return false;
    for (const auto& child : menu->Children())
        if (child->ActiveSelf() && (child->Scale.y < 0.99f || Tweens::CountOn(child.get()) > 0)) return false;
    return true;
}

void UIManager::SettingsButton(engine::Button* butt) { OpenSubPanel(butt, settingsPanel.Get()); }

void UIManager::ExtrasButton(engine::Button* butt) { OpenSubPanel(butt, extrasPanel.Get()); }

// The main buttons fold during 0.25-0.75 s, the sub-panel's contents unfold during 1.0-1.5 s;
// taps wait until the unfolding is over.
void UIManager::OpenSubPanel(engine::Button* butt, SceneObject* panel) {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton(butt);
    PanelFolds::ScaleChildren(menuPanel.Get(), PanelFolds::Flat, 0.5f, 0.25f, Ease::InOutBack);
    if (!panel) return;
    PanelFolds::SetChildrenScale(panel, PanelFolds::Flat);
    panel->SetActive(true);
    engine::Ref<UIManager> self(this);
    PanelFolds::ScaleChildren(panel, PanelFolds::Whole, 0.5f, 1.0f, Ease::OutBounce, [self] {
        if (UIManager* me = self.Get()) me->Release();
    });
}

// An opened panel stays active for the rest of the scene, so every later back shrinks it again;
// its children are already flat by then and nothing visible changes.
void UIManager::BackButton(engine::Button* butt) {
    if (clicked) return;
    clicked = true;
    PlayWrong();
    MyUtility::shakeButton(butt);
    SceneObject* extras = extrasPanel.Get();
    if (extras && extras->ActiveInHierarchy()) StartRoutine(ShrinkPanels(engine::Ref<SceneObject>(extras)));
    SceneObject* settings = settingsPanel.Get();
    if (settings && settings->ActiveInHierarchy()) StartRoutine(ShrinkPanels(engine::Ref<SceneObject>(settings)));
    clicked = false;
}

engine::Routine UIManager::ShrinkPanels(engine::Ref<SceneObject> panel) {
    PanelFolds::ScaleChildren(panel.Get(), PanelFolds::Flat, 0.5f, 0.25f, Ease::InBounce);
    co_await engine::WaitSeconds{0.6f};
    PanelFolds::ScaleChildren(menuPanel.Get(), PanelFolds::Whole, 0.5f, 0.5f, Ease::OutBounce);
    clicked = false;
}

void UIManager::AboutButton() {
    aboutOpen = true; // before the guard: a tap the guard drops still keeps the back key away
    OpenOverExtras(AboutPanel.Get());
}

void UIManager::CreditsButton() {
    creditsOpen = true;
    OpenOverExtras(CreditsPanel.Get());
}

void UIManager::AboutClose() {
    aboutOpen = false;
    CloseOverExtras(AboutPanel.Get());
}

void UIManager::CreditsClose() {
    creditsOpen = false;
    CloseOverExtras(CreditsPanel.Get());
}

// About and credits open and close over the extras' buttons (PanelFolds); taps wait until the
// unfolding is over.
void UIManager::OpenOverExtras(SceneObject* panel) {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton();
    engine::Ref<UIManager> self(this);
    PanelFolds::OpenOverlay(ExtrasButtonsPanel.Get(), panel, [self] {
        if (UIManager* me = self.Get()) me->Release();
    });
}

void UIManager::CloseOverExtras(SceneObject* panel) {
    if (clicked) return;
    clicked = true;
    PlayWrong();
    MyUtility::shakeButton2D();
    engine::Ref<UIManager> self(this);
    PanelFolds::CloseOverlay(panel, ExtrasButtonsPanel.Get(), [self] {
        if (UIManager* me = self.Get()) me->Release();
    });
}

std::string UIManager::StorePageLink() {
    const std::string id = engine::App::PackageId();
    return (engine::App::IsAndroid() ? BuildSettings::StoreAppPage : BuildSettings::StoreWebPage) + id;
}

void UIManager::OpenLink(const std::string& url) { engine::Services::OpenUrl(url); }

void UIManager::RateUs(engine::Button* butt) {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton(butt);
    engine::Log::Info(engine::App::PackageId());
    OpenLink(StorePageLink());
    clicked = false;
}

void UIManager::CheckOutButton() {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton2D();
    OpenLink(std::string(BuildSettings::VideoChannelPage));
    clicked = false;
}

void UIManager::PrivacyPolicyButton() {
    if (clicked) return;
    clicked = true;
    PlayRight();
    MyUtility::shakeButton2D();
    OpenLink(std::string(BuildSettings::PrivacyPolicyPage));
    clicked = false;
}

// `clicked` stays set: nothing on this screen may start while the app is closing.
void UIManager::Exit(engine::Button* butt) {
    if (clicked) return;
    clicked = true;
    PlayWrong();
    MyUtility::shakeButton(butt);
    StartRoutine(QuitAction());
}

engine::Routine UIManager::QuitAction() {
    co_await engine::WaitSeconds{0.75f};
    engine::App::Quit();
}

// Both shakes of a vibration tap run before MyUtility::Vibrate takes the new value, so they
// vibrate by the old state: turning vibration off is felt, turning it on is not.
void UIManager::ToggleVibration(engine::Button* butt) {
    MyUtility::shakeButton(butt);
    PlayRight();
    Toggle(vibration, vibrationButton.Get(), VibrationKey);
    MyUtility::Vibrate = vibration;
}

// The click plays whatever the switch's state, so turning sound off is heard too.
void UIManager::ToggleSound(engine::Button* butt) {
    MyUtility::shakeButton(butt);
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFXWithoutCheck();
    Toggle(sound, soundButton.Get(), SoundKey);
    MyUtility::Sound = sound;
}

// Flushed at once: the switch must survive the app being killed right after the tap.
void UIManager::Toggle(bool& toggle, engine::Button* button, const std::string& prefKey) {
    toggle = !toggle;
    SetSwitchColor(button, toggle ? greenColor : redColor);
    engine::Preferences::SetInt(prefKey, toggle ? 1 : 0);
    engine::Preferences::Save();
    MyUtility::shakeButton(button);
}

} // namespace quorrel

// The main menu's controller (scene 0). It is the first screen of every run, so it loads the
// sound and vibration switches and the free tries, and marks the status as outside a game. The
// menu slides in from the left; the settings, extras, about and credits panels are shown by
// growing their children and hidden by flattening them (once opened they stay active). From here
// the player goes on to the game selection, opens the links or quits.
#pragma once
#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

#include <string>

namespace quorrel {

class UIManager : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::SceneObject> menuPanel;      // its direct children are the main buttons
    engine::Ref<engine::SceneObject> extrasPanel;
    engine::Ref<engine::SceneObject> settingsPanel;
    engine::Ref<engine::Button> vibrationButton;     // its image's colour shows the switch
    engine::Ref<engine::Button> soundButton;
    engine::Color greenColor{0, 1, 0, 0.8f};         // a switch that is on
    engine::Color redColor{1, 0, 0, 1};              // a switch that is off
    engine::Ref<engine::SceneObject> ExtrasButtonsPanel;
    engine::Ref<engine::SceneObject> AboutPanel;
    engine::Ref<engine::SceneObject> CreditsPanel;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the buttons; `butt` is the tapped button itself.
    void Play(engine::Button* butt);
    void SettingsButton(engine::Button* butt);
    void ExtrasButton(engine::Button* butt);
    void RateUs(engine::Button* butt);
    void Exit(engine::Button* butt);
    // The back buttons of the settings and extras panels; the back key passes no button.
    void BackButton(engine::Button* butt);
    void AboutButton();
    void AboutClose();
    void CreditsButton();
    void CreditsClose();
    void CheckOutButton();
    void PrivacyPolicyButton();
    void ToggleVibration(engine::Button* butt);
    void ToggleSound(engine::Button* butt);

    // The store's page of this game: the store app's own address on Android; elsewhere no app
    // handles that address, so the same page on the web.
    static std::string StorePageLink();

    // For the dump and tests.
    bool AboutIsOpen() const { return aboutOpen; }
    // The main buttons shown whole and at rest: no sub-panel over them, nothing folding, moving
    // or bouncing (a bounce passes full size before it settles).
    bool MenuAtRest() const;
    bool CreditsIsOpen() const { return creditsOpen; }
    engine::Vec3 MenuPosition() const { return menuPos; }
    engine::Vec3 CentrePosition() const { return ceterPos; }

private:
    void OpenSubPanel(engine::Button* butt, engine::SceneObject* panel);
    void OpenOverExtras(engine::SceneObject* panel);
    void CloseOverExtras(engine::SceneObject* panel);
    void OpenLink(const std::string& url);
    void Toggle(bool& toggle, engine::Button* button, const std::string& prefKey);
    bool LoadSwitch(const std::string& prefKey, engine::Button* button);
    void SetSwitchColor(engine::Button* button, engine::Color color);
    void Release() { clicked = false; }
    engine::Routine ShrinkPanels(engine::Ref<engine::SceneObject> panel);
    engine::Routine QuitAction();
    void PlayRight();
    void PlayWrong();

    bool clicked = false;
    engine::Vec3 menuPos;
    engine::Vec3 ceterPos;
    bool vibration = true;
    bool sound = true;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    bool aboutOpen = false;
    bool creditsOpen = false;
};

} // namespace quorrel

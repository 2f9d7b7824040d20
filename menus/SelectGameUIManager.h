// The game selection's controller (scene 1): the screen's panel slides in from the side the
// direction flag says, the six game panels grow in, and a tapped panel's name becomes the chosen
// game before the screen slides out to the left towards that game's mode menu. Back slides it
// out to the right, to the main menu.
#pragma once
#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "menus/SafeAreaFrame.h"

namespace quorrel {

class SelectGameUIManager : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::SceneObject> safeAreaPanel; // holds the whole screen; slides in and out
    engine::Ref<engine::SceneObject> SelectPanel;   // each direct child is one game panel
    engine::Ref<AudioManager> audioManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to every game panel: the tapped one is the event system's current selection, and
    // its object name is the game's name.
    void GamePanelClick();
    // `butt` is not used: the shake goes to the current selection.
    void BackButton(engine::Button* butt);

    engine::Vec3 MenuPosition() const { return menuPos; }
    engine::Vec3 CentrePosition() const { return ceterPos; }

private:
    void Leave(int sceneIndex, bool forward);

    engine::Vec3 menuPos;
    engine::Vec3 ceterPos;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    SafeAreaFrame safeArea; // read once, with ScreenWidth and ScreenHeight
    bool clicked = false;
};

} // namespace quorrel

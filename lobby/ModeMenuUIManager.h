// The mode menu's controller (scene 2), the lobby of the chosen game: its title, the play button
// whose text and colour follow the free tries and the rewarded advertisement, the instructions
// overlay (opened by itself on the first visit of each game), the highscores and the way back.
// For a gated game with no try left the play button loads and shows a rewarded advertisement.
#pragma once
#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/GameType.h"
#include "lobby/AdManager.h"
#include "menus/SafeAreaFrame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Challenge.h"

namespace quorrel {

class ModeMenuUIManager : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::Label> ModeTitle;
    engine::Ref<engine::SceneObject> safeAreaPanel;     // slides in and out; every button is inside
    engine::Ref<engine::SceneObject> ButtonsPanel;      // its direct children fold away under the instructions
    engine::Ref<engine::SceneObject> InstructionsPanel; // the overlay; its direct children are its parts
    engine::Ref<engine::SceneObject> PlayButtonObject;  // its image's colour and first label's text change
    engine::Ref<engine::Label> Instructions;
    // What a friend's challenge asks to beat; set only when one is open for this game.
    engine::Ref<engine::Label> ChallengeText;

    // The challenge card's text: "A FRIEND'S CHALLENGE", then what is to beat.
    static std::string ChallengeCardText(const Challenge& challenge);

    // The play button's looks, as 8-bit RGBA.
    static constexpr engine::Color PlayPurple = engine::Color::FromBytes(200, 0, 255, 100);
    static constexpr engine::Color AdOrange = engine::Color::FromBytes(255, 100, 0, 255);
    static constexpr engine::Color LoadingBlue = engine::Color::FromBytes(0, 0, 255, 255);
    static constexpr engine::Color AlarmRed = engine::Color::FromBytes(255, 0, 0, 255);

    static constexpr std::string_view PlayText = "PLAY";
    static constexpr std::string_view NoConnectionText = "NO CONNECTION\n<size=40%>PLEASE TURN ON YOUR DATA";
    static constexpr std::string_view LoadAdText = "LOAD YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 s";
    static constexpr std::string_view LoadingAdText = "LOADING YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 <lowercase>s";
    static constexpr std::string_view FailedToLoadText = "FAILED TO LOAD AD\n<size=40%>PLEASE TRY AGAIN";
    static std::string FreeTriesText(std::int32_t left);  // "PLAY\n<size=40%>You Have N FREE TRIES"
    static std::string WatchAdText(std::int32_t reward);  // "WATCH AD\n<size=40%>You Get N FREE TRIES"
    // The key that remembers whether a game's instructions have opened by themselves.
    static std::string FirstVisitKey(GameType game);

    static constexpr float AdWaitLimit = 30; // seconds of game time

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the buttons.
    void PlayButton();
    void BackButton();
    void HighscoreButton();
    void InstructionsButton();
    void InstructionsClose();

    // For the dump and tests.
    bool InstructionsAreOpen() const { return instructionsOpen; }
    bool PlayButtonPulsing() const { return animatePlayButton; }
    engine::Vec3 MenuPosition() const { return menuPos; }
    engine::Vec3 CentrePosition() const { return ceterPos; }

private:
    void LoadPlayButtonText();
    // Sets the play button's text and, when given, its colour.
    void SetPlayLook(std::optional<engine::Color> color, std::string_view text);
    void SlideOut(float fx, int sceneIndex, bool releasesPlay, bool backToSelection);
    engine::Routine WaitToLoadAD();
    // Stops this screen's routines; a wait for an advertisement among them ends with its pulse,
    // and the play button takes taps again.
    void StopRoutines();

    engine::Vec3 menuPos;
    engine::Vec3 ceterPos;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    SafeAreaFrame safeArea; // read once, with ScreenWidth and ScreenHeight
    engine::Ref<AdManager> adManager;
    bool clicked = false;
    bool animatePlayButton = false;
    bool animating = true;
    engine::TweenHandle pulse; // the running pulse of the play button
    bool clickedPlay = false;
    bool instructionsOpen = false;
};

} // namespace quorrel

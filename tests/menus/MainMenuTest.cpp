// The main menu: the switches loaded at start, toggled, persisted and felt by their old state;
// the guard under double taps; the back key, which never quits and stays away from the about and
// credits panels; the links; quitting; and the one ad service across reloads of this scene.
#include "menus/MenuFixture.h"

#include "game/BuildSettings.h"
#include "lobby/AdManager.h"
#include "menus/UIManager.h"

namespace quorrel {

using namespace engine;

namespace {

class MainMenu : public MenuFixture {
protected:
    // The menu has slid in (0.5 s).
    static void Open() {
        FrameLoop::Boot(0);
        Seconds(0.6f);
    }
    static void OpenSettings() {
        Tap("SettingsButton");
        Seconds(1.6f);
    }
    static void OpenExtras() {
        Tap("ExtrasButton");
        Seconds(1.6f);
    }
    static float ScaleY(const std::string& selector) {
        SceneObject* o = Must(selector);
        return o ? o->Scale.y : -1;
    }
    static const std::string& LastUrl() { return Services::Record().Urls.back().Url; }
    // The switches sit in the settings panel, which is inactive until first opened.
    static Color SwitchColor(bool vibration) {
        auto* menu = World::Get().FindComponent<UIManager>();
        Button* b = vibration ? menu->vibrationButton.Get() : menu->soundButton.Get();
        return b->Owner()->GetComponent<Image>()->Tint;
    }
};

TEST_F(MainMenu, StartLoadsTheSwitchesTheStatusAndTheFreeTriesAndSlidesInFromTheLeft) {
    struct Case {
        const char* name;
        std::optional<int> stored; // nothing: a fresh install
        bool on;
    };
    const Case cases[] = {{"fresh install", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        if (c.stored) {
            Preferences::SetInt("vibration", *c.stored);
            Preferences::SetInt("sound", *c.stored);
        }
        Modes::Staus = GameStaus::GameOver;
        FrameLoop::Boot(0);
        // Loaded before the first frame: whatever starts with the scene already sees them.
        EXPECT_EQ(MyUtility::Vibrate, c.on);
        EXPECT_EQ(MyUtility::Sound, c.on);
        auto* menu = World::Get().FindComponent<UIManager>();
        const Color expected = c.on ? menu->greenColor : menu->redColor;
        EXPECT_EQ(SwitchColor(true), expected);
        EXPECT_EQ(SwitchColor(false), expected);
        EXPECT_NEAR(Must("menuPanel")->WorldPosition().x, LeftOffX(), 0.5f);

        Frames(1);
        EXPECT_EQ(Modes::Staus, GameStaus::Menu);
        EXPECT_EQ(MyUtility::InfiniteFreeGames, 1);
        EXPECT_EQ(MyUtility::InterstetialGameCount, 0);
        Seconds(0.5f);
        EXPECT_NEAR(Must("menuPanel")->WorldPosition().x, SafeCentreX(), 0.5f);
        EXPECT_NEAR(Must("menuPanel")->WorldPosition().y, SafeCentreY(), 0.5f);
    }
}

TEST_F(MainMenu, TheVibrationSwitchIsFeltByItsOldStateAndEveryTapIsSavedAtOnce) {
    Open();
    OpenSettings();
    auto* menu = World::Get().FindComponent<UIManager>();

    Services::ClearRecord();
    Tap("vibrationButton"); // on -> off: both shakes still vibrate
    ASSERT_EQ(Vibrations(), 2u);
    for (const auto& v : Services::Record().Vibrations) EXPECT_EQ(v.Ms, 50);
    EXPECT_FALSE(MyUtility::Vibrate);
    EXPECT_EQ(ImageColor("vibrationButton"), menu->redColor);
    EXPECT_EQ(LabelText("vibrationButton>State"), "OFF");
    EXPECT_NE(SavedFile().find("vibration"), std::string::npos);
    EXPECT_EQ(Sounds("RightClickSFX"), 1);

    Seconds(0.3f);
    Services::ClearRecord();
    Tap("vibrationButton"); // off -> on: neither shake vibrates
    EXPECT_EQ(Vibrations(), 0u);
    EXPECT_TRUE(MyUtility::Vibrate);
    EXPECT_EQ(ImageColor("vibrationButton"), menu->greenColor);
    EXPECT_EQ(Sounds("RightClickSFX"), 1);

    Seconds(0.3f);
    Tap("vibrationButton"); // off again, and the app is killed: the file alone must know it
    Relaunch();
    FrameLoop::Boot(0);
    EXPECT_FALSE(MyUtility::Vibrate);
    EXPECT_TRUE(MyUtility::Sound);
    EXPECT_EQ(SwitchColor(true), World::Get().FindComponent<UIManager>()->redColor);
}

TEST_F(MainMenu, TheSoundSwitchIsAlwaysHeardAndTheVibrationSwitchOnlyWhileSoundIsOn) {
    Open();
    OpenSettings();
    Services::ClearRecord();
    Tap("soundButton"); // turning sound off is heard
    EXPECT_FALSE(MyUtility::Sound);
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    Seconds(0.3f);
    Tap("vibrationButton");
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    Seconds(0.3f);
    Tap("soundButton"); // and so is turning it on
    EXPECT_TRUE(MyUtility::Sound);
    EXPECT_EQ(Sounds("RightClickSFX"), 2);

    Relaunch();
    FrameLoop::Boot(0);
    EXPECT_TRUE(MyUtility::Sound);
    EXPECT_FALSE(MyUtility::Vibrate);
}

TEST_F(MainMenu, ASecondTapWhileATransitionRunsIsLost) {
    Open();
    Tap("SettingsButton");
    Frames(2);
    Tap("ExtrasButton"); // the main buttons have not folded yet, but the guard is taken
    Seconds(1.6f);
    EXPECT_TRUE(Must("settingsPanel")->ActiveSelf());
    EXPECT_FALSE(Obj("extrasPanel"));
    EXPECT_EQ(Sounds("RightClickSFX"), 1);

    // Taps are accepted again once the settings have unfolded.
    Tap("settingsPanel>BackButton");
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);
    Seconds(1.7f);
    EXPECT_FLOAT_EQ(ScaleY("PlaySlot"), 1);
    EXPECT_FLOAT_EQ(ScaleY("vibrationButtonSlot"), 0);
    EXPECT_TRUE(Must("settingsPanel")->ActiveSelf()); // hidden by flattening, never deactivated

    Services::ClearRecord();
    Tap("Play");
    EXPECT_FALSE(MyUtility::MoveLeftToRightSelectMenu);
    Tap("Play");
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    Seconds(0.7f);
    EXPECT_EQ(Scene(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(MainMenu, TheBackKeyClosesSubPanelsOnAndroidOnlyAndNeverQuits) {
    Open();
    Back(); // desktop: the escape key means nothing
    EXPECT_EQ(Sounds("WrongClickSFX"), 0);

    Android();
    Back(); // nothing open: only the cue
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);
    EXPECT_FALSE(App::QuitRequested());
    EXPECT_FALSE(Obj("settingsPanel"));
    Seconds(2);
    EXPECT_EQ(Scene(), 0);

    OpenExtras();
    Back();
    Seconds(1.7f);
    EXPECT_FLOAT_EQ(ScaleY("ExtrasButtonsPanel"), 0);
    EXPECT_FLOAT_EQ(ScaleY("ExtrasButtonSlot"), 1);
}

// The browser leaves the game on back only while the main buttons are at rest. Their bounce back
// from a panel passes full size three times before it settles: watched a millisecond at a time,
// the menu is at rest once, for good, and only when nothing moves any more.
TEST_F(MainMenu, TheMenuIsAtRestOnlyOnceItsButtonsHaveSettledNotWhileTheyBounce) {
    Open();
    auto* menu = World::Get().FindComponent<UIManager>();
    EXPECT_TRUE(menu->MenuAtRest());
    OpenSettings();
    EXPECT_FALSE(menu->MenuAtRest());
    Tap("settingsPanel>BackButton");
    int firstAtRest = -1, flickers = 0;
    for (int ms = 0; ms < 3000; ++ms) {
        FrameLoop::Step(0.001f, nullptr, false);
        const bool atRest = menu->MenuAtRest();
        if (atRest && firstAtRest < 0) firstAtRest = ms;
        if (!atRest && firstAtRest >= 0) ++flickers;
    }
    EXPECT_GE(firstAtRest, 0) << "the menu never came to rest";
    EXPECT_EQ(flickers, 0) << "at rest from " << firstAtRest << " ms, then moving again";
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(MainMenu, TheBackKeyStaysAwayWhileAboutOrCreditsIsOpenEvenWhenTheirTapWasLost) {
    Android();
    Open();
    for (std::string panel : {"About", "Credits"}) {
        SCOPED_TRACE(panel);
        OpenExtras();
        Services::ClearRecord();
        Tap(panel + "Button");
        Seconds(1.8f);
        EXPECT_FLOAT_EQ(Must(panel + "Panel")->Scale.y, 1);
        Back();
        EXPECT_EQ(Sounds("WrongClickSFX"), 0);
        Tap(panel + "Close");
        EXPECT_EQ(Sounds("WrongClickSFX"), 1);
        Seconds(1.6f);
        EXPECT_FLOAT_EQ(Must(panel + "Panel")->Scale.x, 0);
        EXPECT_TRUE(Must(panel + "Panel")->ActiveSelf());
        Back(); // the extras close again
        EXPECT_EQ(Sounds("WrongClickSFX"), 2);
        Seconds(1.7f);
    }

    // A tap on about while the extras are still unfolding is lost, yet it keeps the key away.
    Tap("ExtrasButton");
    Seconds(1.15f);
    ASSERT_GT(ScaleY("ExtrasButtonsPanel"), 0.1f);
    Tap("AboutButton");
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(Must("AboutPanel")->Scale.x, 0);
    Services::ClearRecord();
    Back();
    EXPECT_EQ(Sounds("WrongClickSFX"), 0);
    EXPECT_FLOAT_EQ(ScaleY("ExtrasButtonsPanel"), 1);
}

TEST_F(MainMenu, LinksOpenTheirPagesAndCanBeTappedAgainAtOnce) {
    Open();
    Tap("RateUs");
    ASSERT_EQ(Urls(), 1u);
    EXPECT_EQ(LastUrl(), std::string(BuildSettings::StoreWebPage) + App::PackageId());
    EXPECT_EQ(LastUrl().substr(LastUrl().size() - 3 - App::PackageId().size(), 3), "id=");
    Tap("RateUs");
    EXPECT_EQ(Urls(), 2u);
    EXPECT_TRUE(Log::Contains(App::PackageId()));

    Android();
    Tap("RateUs");
    EXPECT_EQ(LastUrl(), std::string(BuildSettings::StoreAppPage) + App::PackageId());

    Seconds(0.3f);
    OpenExtras();
    Tap("CheckOutButton");
    EXPECT_EQ(LastUrl(), BuildSettings::VideoChannelPage);
    Tap("PrivacyPolicyButton");
    EXPECT_EQ(LastUrl(), BuildSettings::PrivacyPolicyPage);
    EXPECT_EQ(Urls(), 5u);
}

TEST_F(MainMenu, ExitQuitsThreeQuartersOfASecondLaterAndIgnoresTapsMeanwhile) {
    Open();
    Tap("Exit");
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);
    Frames(3);
    Tap("RateUs");
    EXPECT_EQ(Urls(), 0u);
    Seconds(0.6f);
    EXPECT_FALSE(App::QuitRequested());
    Seconds(0.15f);
    EXPECT_TRUE(App::QuitRequested());
}

TEST_F(MainMenu, LoadingTheMainMenuAgainKeepsExactlyOneAdService) {
    Open();
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    Tap("Play");
    Seconds(1.0f);
    ASSERT_EQ(Scene(), 1);
    Tap("BackButton");
    Seconds(1.2f);
    ASSERT_EQ(Scene(), 0);
    EXPECT_EQ(World::Get().FindComponents<AdManager>().size(), 1u);
    EXPECT_EQ(AdManager::Instance(), first);
}

} // namespace

} // namespace quorrel

// The menus as a player sees them on each phone shape, once their panels have settled: every
// button is at least 48 dp on both sides, every text contrasts at least 4.5:1 with what lies
// behind it, and everything but the background stays inside the safe area.
#include "menus/MenuFixture.h"

#include <functional>
#include <vector>

#include "support/ScreenChecks.h"

namespace quorrel {

using namespace engine;

namespace {

class MenuLegibility : public MenuFixture {
protected:
    // Checks everything on screen now but the ad service's objects; `where` names the moment in
    // failures. At least `atLeast` texts must have had their contrast checked.
    static void CheckScreen(const std::string& where, int atLeast) {
        SCOPED_TRACE(where);
        const int texts = screen_checks::Check([](const SceneObject* o) {
            return o->Path().rfind("AdManager", 0) != 0 && o->Path().rfind("AdNetwork", 0) != 0;
        });
        EXPECT_GE(texts, atLeast) << "texts checked";
    }
};

TEST_F(MenuLegibility, EveryMenuScreenIsReadableAndTappableOnEveryPhone) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        Relaunch();
        Screen::SetProfile(device);
        FrameLoop::Boot(0);
        Seconds(0.8f);
        CheckScreen("main menu", 7);
        Tap("SettingsButton");
        Seconds(1.7f);
        CheckScreen("settings", 8);
        Tap("vibrationButton");
        Seconds(0.4f);
        CheckScreen("settings, vibration off", 8);
        Tap("settingsPanel>BackButton");
        Seconds(1.8f);
        Tap("ExtrasButton");
        Seconds(1.7f);
        CheckScreen("extras", 8);
        for (std::string card : {"About", "Credits"}) {
            Tap(card + "Button");
            Seconds(1.9f);
            CheckScreen(card, 6);
            Tap(card + "Close");
            Seconds(1.7f);
        }

        MyUtility::Sound = true;
        FrameLoop::Boot(1);
        Seconds(1.1f);
        CheckScreen("game selection", 21);

        struct Look {
            GameType game;
            std::int32_t tries;
            bool loaded, connected;
        };
        for (Look look : {Look{GameType::Normal, 0, false, false}, Look{GameType::Roman, 1, false, false},
                          Look{GameType::Mirror, 0, true, true}, Look{GameType::Infinite, 0, false, true},
                          Look{GameType::Infinite, 0, false, false}}) {
            Modes::Mode = look.game;
            MyUtility::RomanFreeGames = MyUtility::MirrorFreeGames = MyUtility::InfiniteFreeGames = look.tries;
            MyUtility::RewardedAdLoaded = look.loaded;
            MyUtility::NetConnection = look.connected;
            Preferences::SetInt("First" + GameTypeName(look.game), 0);
            FrameLoop::Boot(2);
            Seconds(0.6f);
            CheckScreen("mode menu of " + GameTypeName(look.game), 5);
        }
        Tap("InstructionsButton");
        Seconds(1.9f);
        CheckScreen("instructions", 4);
    }
}

} // namespace

} // namespace quorrel

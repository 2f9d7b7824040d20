// The menus as a player sees them on each phone shape, once their panels have settled: every
// button is at least 48 dp on both sides, every text contrasts at least 4.5:1 with what lies
// behind it, and everything but the background stays inside the safe area.
#include "menus/MenuFixture.h"

#include <functional>
#include <vector>

#include "menus/ContrastText.h"
#include "scenes/SceneKit.h"

using namespace engine;

namespace {

class MenuLegibility : public MenuFixture {
protected:
    // What the text of a label is drawn on: the nearest image at or above it, itself drawn over
    // the nearest image above that, down to the screen's background.
    static Color Behind(const SceneObject* o) {
        std::vector<Color> layers;
        for (const SceneObject* p = o; p; p = p->Parent())
            if (auto* image = p->GetComponent<Image>(); image && image->Sprite == SpriteId::None) layers.push_back(image->Tint);
        Color shown = kit::colors::Background;
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) shown = ContrastText::Over(*it, shown);
        return shown;
    }
    static bool Visible(const SceneObject* o) {
        const Rect r = o->ScreenRect();
        return o->ActiveInHierarchy() && r.w > 1 && r.h > 1;
    }

    // Checks everything on screen now; `where` names the moment in failures. At least `atLeast`
    // texts must have had their contrast checked, so a screen whose labels were missed fails.
    static void CheckScreen(const std::string& where, int atLeast) {
        SCOPED_TRACE(where);
        int labels = 0;
        const float target = kit::Dp(48) - 0.5f;
        const Rect safe = Screen::SafeArea();
        World::Get().Walk([&](SceneObject* o) {
            if (!Visible(o) || o->Path().rfind("AdManager", 0) == 0 || o->Path().rfind("AdNetwork", 0) == 0) return;
            const Rect r = o->ScreenRect();
            if (o->GetComponent<Button>()) {
                EXPECT_GE(r.w, target) << o->Path();
                EXPECT_GE(r.h, target) << o->Path();
            }
            if (auto* label = o->GetComponent<Label>(); label && !label->Text.empty()) {
                const Color under = Behind(o->Parent());
                const Color ink = ContrastText::Over(label->Tint, under);
                EXPECT_GE(ContrastText::Contrast(ink, under), 4.5f) << o->Path() << " \"" << label->Text << "\"";
                ++labels;
            }
            if (o->Parent() && (o->GetComponent<Image>() || o->GetComponent<Label>())) {
                EXPECT_GE(r.x, safe.x - 1) << o->Path();
                EXPECT_GE(r.y, safe.y - 1) << o->Path();
                EXPECT_LE(r.x + r.w, safe.x + safe.w + 1) << o->Path();
                EXPECT_LE(r.y + r.h, safe.y + safe.h + 1) << o->Path();
            }
        });
        EXPECT_GE(labels, atLeast) << "texts checked";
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

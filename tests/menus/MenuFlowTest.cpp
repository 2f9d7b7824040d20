// Through the menus as a player goes: the side each panel enters from follows the direction
// flags as the main menu, the selection, the mode menu and the highscores hand them on.
#include "menus/MenuFixture.h"

namespace quorrel {

using namespace engine;

namespace {

class MenuFlow : public MenuFixture {
protected:
    // Runs frames until `scene` has loaded (at most `limit` seconds); its panel is then where
    // it enters from.
    static void Reach(int scene, float limit = 2) {
        for (int i = 0; i < static_cast<int>(limit * 60) && Scene() != scene; ++i) Frames(1);
        ASSERT_EQ(Scene(), scene);
    }
    static float EntryX() { return Must("safeAreaPanel")->WorldPosition().x; }
};

TEST_F(MenuFlow, PanelsReachedForwardEnterFromTheRightAndPanelsReachedBackFromTheLeft) {
    FrameLoop::Boot(0);
    Seconds(0.6f);
    Tap("Play");
    Reach(1);
    EXPECT_NEAR(EntryX(), RightOffX(), 0.5f);
    Seconds(1.1f);
    Tap("Infinite");
    Reach(2);
    EXPECT_NEAR(EntryX(), RightOffX(), 0.5f);

    // A fresh install: the instructions open by themselves; close them, then go back.
    Seconds(1.8f);
    Tap("InstructionsClose");
    Seconds(1.6f);
    Tap("BackButton");
    Reach(1);
    EXPECT_NEAR(EntryX(), LeftOffX(), 0.5f);

    Seconds(1.1f);
    Tap("Timed");
    Reach(2);
    EXPECT_NEAR(EntryX(), RightOffX(), 0.5f);
    EXPECT_EQ(Modes::Mode, GameType::Timed);
    Seconds(1.8f);
    Tap("InstructionsClose");
    Seconds(1.6f);
    Tap("HighscoreButton");
    Reach(5);
    Seconds(0.5f);
    Tap("BackButton");
    Reach(2);
    EXPECT_NEAR(EntryX(), LeftOffX(), 0.5f);
}

} // namespace

} // namespace quorrel

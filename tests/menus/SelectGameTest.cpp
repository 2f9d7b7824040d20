// The game selection: the side the panel enters from, the chosen game stored at the tap (by the
// panel's name, whatever its case), the guard and the back key during the slide-out, and the
// way back that leaves both direction flags alone.
#include "menus/MenuFixture.h"

#include "menus/SelectGameUIManager.h"

namespace quorrel {

using namespace engine;

namespace {

class SelectGame : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MyUtility::Sound = true; // as the main menu leaves it on a fresh install
    }
    static float PanelX() { return Must("safeAreaPanel")->WorldPosition().x; }
};

TEST_F(SelectGame, ThePanelEntersFromTheSideTheFlagSaysAndTheGamesGrowInAfterIt) {
    for (bool leftToRight : {true, false}) {
        SCOPED_TRACE(leftToRight);
        Relaunch();
        MyUtility::MoveLeftToRightSelectMenu = leftToRight;
        FrameLoop::Boot(1);
        EXPECT_NEAR(PanelX(), leftToRight ? LeftOffX() : RightOffX(), 0.5f);
        EXPECT_FLOAT_EQ(Must("Normal")->Scale.x, 0);
        Seconds(0.52f);
        EXPECT_NEAR(PanelX(), SafeCentreX(), 0.5f);
        Seconds(0.52f);
        for (const char* game : {"Normal", "Reverse", "Timed", "Infinite", "Roman", "Mirror"})
            EXPECT_FLOAT_EQ(Must(game)->Scale.x, 1) << game;
    }
}

TEST_F(SelectGame, ATappedPanelChoosesItsGameAtOnceAndLeavesToTheLeftForTheModeMenu) {
    Android();
    MyUtility::MoveLeftToRightModeMenuUI = true;
    FrameLoop::Boot(1);
    Seconds(1.1f);
    Tap("Roman");
    EXPECT_EQ(Modes::Mode, GameType::Roman);
    EXPECT_TRUE(Log::Contains("Roman"));
    Tap("Mirror"); // lost: the first tap's change is under way
    Back();        // and so is the back key
    EXPECT_EQ(Modes::Mode, GameType::Roman);
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    EXPECT_EQ(Sounds("WrongClickSFX"), 0);
    Seconds(0.85f);
    EXPECT_LT(PanelX(), SafeCentreX() - 100); // on its way out to the left
    EXPECT_EQ(Scene(), 1);
    Seconds(0.15f);
    EXPECT_EQ(Scene(), 2);
    EXPECT_FALSE(MyUtility::MoveLeftToRightModeMenuUI);
}

TEST_F(SelectGame, APanelNameIsReadWithoutRegardToCase) {
    FrameLoop::Boot(1);
    Must("Roman")->Name = "roman";
    Seconds(1.1f);
    Tap("roman");
    EXPECT_EQ(Modes::Mode, GameType::Roman);
}

TEST_F(SelectGame, BackLeavesToTheRightForTheMainMenuAndLeavesTheFlagsAlone) {
    MyUtility::MoveLeftToRightSelectMenu = false;
    MyUtility::MoveLeftToRightModeMenuUI = true;
    FrameLoop::Boot(1);
    Seconds(1.1f);
    Tap("BackButton");
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);
    Seconds(0.9f);
    EXPECT_GT(PanelX(), SafeCentreX() + 100); // on its way out to the right
    EXPECT_EQ(Scene(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Scene(), 0);
    EXPECT_FALSE(MyUtility::MoveLeftToRightSelectMenu);
    EXPECT_TRUE(MyUtility::MoveLeftToRightModeMenuUI);
    EXPECT_EQ(Modes::Mode, GameType::Infinite);
}

} // namespace

} // namespace quorrel

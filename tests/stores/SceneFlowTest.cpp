// Scene flow: the delayed change runs on its caller and loads only after the handler has returned,
// relative moves land on the right index, and the back key counts on Android only.
#include "support/EngineFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stores/MyUtility.h"

#include <array>
#include <string>

namespace quorrel {

using namespace engine;

namespace {

// A stand-in controller: starts scene changes on itself and remembers what it saw.
class FlowProbe : public Component {
public:
    // Which build of its scene made this probe: 1 for the first, 2 after a reload.
    int builtAs = 0;
    // Stays -1 until Go runs, which lets a test tell a newly built probe from one that has already
    // started a change.
    int indexAfterHandler = -1;
    bool pendingAfterHandler = false;
    bool backSeen = false;

    // Starts the change as a routine owned by this component, so it ends with the component. The
    // two values are read straight after StartRoutine returns, while the calling handler is still
    // running.
    void Go(int index, float delay) {
        StartRoutine(MyUtility::ChangeSceneWithDelay(index, delay));
        indexAfterHandler = World::Get().ActiveSceneIndex();
        pendingAfterHandler = World::Get().PendingLoad().has_value();
    }
    // Sticky: once a press is seen the flag stays true until a test clears it, so a press in any
    // earlier frame isn't lost.
    void Update() override { backSeen = backSeen || MyUtility::BackKeyPressed(); }
};

// Kept outside the scenes because it has to survive their replacement; SetUp sets it back to zero.
std::array<int, 6> builds{};

class SceneFlow : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MyUtility::ResetSceneFlowForTests();
        builds.fill(0);
        // The index is captured by value, since the builder runs at boot or on a load, long after
        // this loop has ended.
        for (int i = 0; i < 6; ++i)
            World::Get().RegisterScene(i, "Scene" + std::to_string(i), [i](World& w) {
                auto* root = w.CreateRoot("Controller");
                // Incremented before it is assigned, so the first build is number 1.
                root->AddComponent<FlowProbe>()->builtAs = ++builds[static_cast<std::size_t>(i)];
                auto* button = root->AddChild("NextButton");
                button->Place({0.5f, 0.5f}, {300, 150});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
            });
    }
    // Looks the probe up afresh. A pointer taken before a load refers to the old scene's probe and
    // mustn't be used after it.
    static FlowProbe* Probe() { return World::Get().FindComponent<FlowProbe>(); }
};

TEST_F(SceneFlow, ADelayOfZeroLoadsAFrameAfterTheTapAndNeverInsideTheHandler) {
    FrameLoop::Boot(1);
    FlowProbe* first = Probe();
    World::Get().FindByName("NextButton")->GetComponent<Button>()->Clicked = [first] {
        first->Go(World::Get().ActiveSceneIndex() + 1, 0);
    };
    Input::QueueTap({540, 1170});
    Frames(1); // the tap's frame
    // Read while scene 1 is still active; the next frame replaces it, and first isn't touched
    // after that.
    EXPECT_EQ(first->indexAfterHandler, 1);
    EXPECT_FALSE(first->pendingAfterHandler) << "nothing is even asked for inside the handler";
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 1) << "the tap's own frame ends in the old scene";
    Frames(1);
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 2);
    // Exactly one build, so the change wasn't carried out twice.
    EXPECT_EQ(builds[2], 1);
    EXPECT_EQ(World::Get().Routines().Count(), 0u) << "the routine ended with its scene";
}

// One scene change: build indices and the delay in seconds.
struct Move {
    int from;
    int to;
    float delay;
};
// How a case reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const Move& m, std::ostream* out) {
    *out << "scene " << m.from << " to " << m.to << " after " << m.delay << " s";
}

class SceneFlowMoves : public SceneFlow, public ::testing::WithParamInterface<Move> {};

TEST_P(SceneFlowMoves, LoadsTheTargetOnlyOnceTheDelayHasPassed) {
    const Move m = GetParam();
    FrameLoop::Boot(m.from);
    Probe()->Go(m.to, m.delay);
    // Stops two frames short of the delay, and the three frames below go one past it. For 0.75 s,
    // which is 45 frames, that means 43 frames still in the old scene and the new one by frame 46.
    Seconds(m.delay - 2 * Step);
    EXPECT_EQ(World::Get().ActiveSceneIndex(), m.from) << "still waiting";
    Seconds(3 * Step);
    EXPECT_EQ(World::Get().ActiveSceneIndex(), m.to);
    FlowProbe* now = Probe();
    // An ASSERT, as the lines below go through this pointer.
    ASSERT_NE(now, nullptr);
    // Boot counts as the first build, so restarting scene 3 from itself gives 2, while a move from
    // 3 to 4 builds scene 4 for the first time.
    EXPECT_EQ(now->builtAs, m.to == m.from ? 2 : 1) << "a reload builds the scene afresh";
    EXPECT_EQ(now->indexAfterHandler, -1) << "the new controller starts from its beginning";
}

// The timed rows of the transition table, relative moves written out from their source.
INSTANTIATE_TEST_SUITE_P(TransitionTable, SceneFlowMoves,
                         ::testing::Values(Move{3, 3 + 1, 0.5f},   // game over
                                           Move{3, 3, 0.75f},      // restart
                                           Move{3, 3 - 1, 0.75f},  // exit from the pause menu
                                           Move{4, 2, 0.75f},      // result, back key
                                           Move{5, 1, 0.75f}),     // highscores, menu button
                         [](const auto& info) {
                             // Gives names such as From3To4. GoogleTest needs them unique, and the
                             // delay isn't part of the name, so two rows with the same scenes
                             // would clash.
                             return "From" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to);
                         });

TEST_F(SceneFlow, AChangeIsTakenBackWhenItsControllerStopsItsRoutines) {
    FrameLoop::Boot(2);
    Probe()->Go(3, 0.1f);
    // Stopped in the same frame, before the 0.1 s has run out. The half second below is well past
    // it, so a change that had survived would show.
    Probe()->StopAllRoutines();
    Seconds(0.5f);
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 2);
}

// One row of the back key table: the platform, whether the key goes down, and whether the probe
// should see it. browserBack comes last with a default, so most rows can leave it out.
struct BackCase {
    PlatformKind platform;
    bool keyDown;
    bool seen;
    bool browserBack = false; // a desktop platform with a browser's back button
};
// Has to stay in the namespace of BackCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const BackCase& c, std::ostream* out) {
    *out << (c.platform == PlatformKind::Android ? "android" : "desktop") << (c.keyDown ? ", key down" : ", no key");
}

class SceneFlowBackKey : public SceneFlow, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SceneFlowBackKey, CountsOnlyWithABackKeyAndOnlyInTheFrameTheKeyWentDown) {
    const BackCase c = GetParam();
    App::SetPlatform(c.platform);
    // False in the Android rows as well, where a press still counts; on the desktop this flag
    // decides.
    App::SetBackKey(c.browserBack);
    FrameLoop::Boot(0);
    Frames(1);
    if (c.keyDown) Input::QueueBackKey();
    Frames(1);
    EXPECT_EQ(Probe()->backSeen, c.seen);
    // The flag is sticky, so it has to be cleared before the next frame can show whether the same
    // press is reported again.
    Probe()->backSeen = false;
    Frames(1);
    EXPECT_FALSE(Probe()->backSeen) << "one press is one frame";
}

INSTANTIATE_TEST_SUITE_P(Platforms, SceneFlowBackKey,
                         ::testing::Values(BackCase{PlatformKind::Desktop, true, false},
                                           BackCase{PlatformKind::Android, true, true},
                                           BackCase{PlatformKind::Android, false, false},
                                           BackCase{PlatformKind::Desktop, true, true, true},
                                           BackCase{PlatformKind::Desktop, false, false, true}),
                         [](const auto& info) {
                             // The first part is made a std::string because two character pointers
                             // can't be joined with +. The Browser part is needed to keep names
                             // unique: without it both desktop rows with a key down would be
                             // called DesktopKeyDown.
                             return std::string(info.param.platform == PlatformKind::Android ? "Android" : "Desktop") +
                                    (info.param.browserBack ? "Browser" : "") + (info.param.keyDown ? "KeyDown" : "NoKey");
                         });

} // namespace

} // namespace quorrel

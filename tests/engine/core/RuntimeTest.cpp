// One runtime owns the engine's state: a fresh one sees nothing of the one before, which comes
// back whole when it ends; an ending runtime ends its world while its parts still hold their
// state, and lets the writes in flight finish.
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/tween/Tween.h"
#include "history/HistoryFixture.h"

#include <functional>

namespace quorrel {

using namespace engine;

namespace {

// The static calls to World, Time, Log and the rest act on the current runtime. The tests open
// another Runtime in an inner scope, which takes those calls over until the scope ends and the
// fixture's own runtime is current again. What is checked is what does and does not cross that
// border: state held in memory stays with its runtime, while saved preferences and games reach a
// later one through the files in the folder.
class RuntimeTest : public HistoryFixture {};

// Tells, when its object goes, what the runtime showed at that moment.
struct Witness : Component {
    // May be left empty, in which case the object goes without telling.
    std::function<void()> Ends;
    void OnDestroy() override {
        if (Ends) Ends();
    }
};

// Registers and boots scene 0 in whichever runtime is current at the call. The builder keeps its
// own copy of fill, which may be empty.
void OneScene(const std::function<void(SceneObject*)>& fill = {}) {
    World::Get().RegisterScene(0, "Zero", [fill](World& w) {
        SceneObject* o = w.CreateRoot("Thing");
        if (fill) fill(o);
    });
    FrameLoop::Boot(0);
}

TEST_F(RuntimeTest, AFreshRuntimeSeesNothingOfTheOneBeforeWhichComesBackWhole) {
    Runtime& first = Runtime::Current();
    // Five seconds long, so after the half second of the next 30 frames it is still running and
    // can be found again when the inner runtime has ended.
    OneScene([](SceneObject* o) { Tweens::ScaleTo(o, Vec3{2, 2, 2}, 5.0f); });
    Frames(30);
    Log::Info("said before");
    Services::PlaySound(SoundClip{"Cue"});
    App::Quit();
    const double before = Time::Now();
    {
        Runtime fresh;
        EXPECT_EQ(&Runtime::Current(), &fresh);
        EXPECT_EQ(World::Get().ActiveSceneIndex(), -1);
        EXPECT_FALSE(World::Get().HasScene(0));
        EXPECT_EQ(Object("Thing"), nullptr);
        EXPECT_EQ(Time::Frame(), 0);
        EXPECT_EQ(Tweens::Count(), 0u);
        EXPECT_FALSE(App::QuitRequested());
        EXPECT_FALSE(Log::Contains("said before"));
        EXPECT_TRUE(Services::Record().Sounds.empty());
        // These frames must move only the fresh runtime's clock; the exact comparison of times
        // below would catch a leak.
        Frames(10);
    }
    EXPECT_EQ(&Runtime::Current(), &first);
    EXPECT_EQ(Time::Now(), before) << "the other runtime's frames are not this one's";
    EXPECT_TRUE(App::QuitRequested());
    EXPECT_TRUE(Log::Contains("said before"));
    EXPECT_EQ(Services::Record().Sounds.size(), 1u);
    ASSERT_NE(Object("Thing"), nullptr);
    EXPECT_EQ(Tweens::Count(), 1u);
    Frames(1);
    EXPECT_GT(Object("Thing")->Scale.x, 1.0f) << "its tween goes on";
}

TEST_F(RuntimeTest, AnEndingRuntimeEndsItsWorldWhileItsPartsStillHoldTheirState) {
    // Both results are declared outside the scope because the witness writes to them while the
    // runtime is being destroyed. A time of -1 would mean that it was never called.
    double seenAt = -1;
    bool saidInLog = false;
    {
        Runtime run;
        OneScene([&](SceneObject* o) {
            o->AddComponent<Witness>()->Ends = [&] {
                seenAt = Time::Now();
                Log::Info("witness ends");
                saidInLog = Log::Contains("started");
            };
        });
        Log::Info("started");
        Frames(30);
    }
    EXPECT_NEAR(seenAt, 30 * Step, 1e-6) << "the world ended after the runtime's time had gone";
    EXPECT_TRUE(saidInLog) << "the world ended after the runtime's log had gone";
    EXPECT_FALSE(Log::Contains("witness ends")) << "the ended runtime's log is not the test's";
}

TEST_F(RuntimeTest, AnEndingRuntimeLetsTheWritesInFlightFinish) {
    {
        Runtime run;
        Preferences::Open(folder.string());
        Preferences::SetInt("Timed", 37);
        Preferences::Save();
        GameHistory::Open(folder.string());
        // The scope ends right after these calls with nothing waiting for the disk, so finishing
        // the writes is left to the runtime's end.
        for (int i = 0; i < 20; ++i) GameHistory::Record(Game(GameType::Normal, 10.0 + i));
    }
    // A new runtime starts with no state of its own, so the values read below come from the files.
    Runtime again;
    Preferences::Open(folder.string());
    EXPECT_EQ(Preferences::GetInt("Timed"), 37);
    GameHistory::Open(folder.string());
    EXPECT_EQ(GameHistory::All().size(), 20u);
}

} // namespace

} // namespace quorrel

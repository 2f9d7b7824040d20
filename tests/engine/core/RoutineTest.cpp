// Routines: the waits, stopping, and a component that dies while its routine waits.
#include "support/EngineFixture.h"

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorrel {

using namespace engine;

namespace {

// A component that can run a step of the test inside a frame, in its Update.
class Host : public Component {
public:
    // Empty when no step is waiting; Update checks for that before it calls.
    std::function<void()> OnNextUpdate;
    void Update() override {
        // The field is emptied before the step is called, so a step runs once, and one that sets
        // OnNextUpdate again keeps its new value for the next frame.
        if (auto step = std::exchange(OnNextUpdate, nullptr)) step();
    }
};

// Gives each test a booted scene with one Host to run routines on.
class Routines : public EngineFixture {
protected:
    // Borrowed from the world: it is set while scene 0 is built, so it is usable only after Boot,
    // and no longer once a test has destroyed its owner.
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        World::Get().RegisterScene(0, "S", [this](World& w) { host = w.CreateRoot("Host")->AddComponent<Host>(); });
        FrameLoop::Boot(0);
    }
};

// Notes the time at the start, after the wait and one frame later, so the length of the list tells
// how far the routine has come. The list is held by pointer and must outlive the routine.
Routine Steps(std::vector<double>* at, float seconds) {
    at->push_back(Time::Now());
    co_await WaitSeconds{seconds};
    at->push_back(Time::Now());
    co_await NextFrame{};
    at->push_back(Time::Now());
}

TEST_F(Routines, RunAtOnceThenResumeWhenTheirWaitIsOver) {
    std::vector<double> at;
    host->StartRoutine(Steps(&at, 0.5f));
    ASSERT_EQ(at.size(), 1u) << "the first step runs inside StartRoutine";
    Seconds(0.45f);
    EXPECT_EQ(at.size(), 1u);
    Seconds(0.1f);
    ASSERT_GE(at.size(), 2u);
    // A wait ends on a frame, so it may run over by up to one frame of 1/60 s. The time is
    // compared with 0.5 itself, which relies on the routine having started at time zero.
    EXPECT_NEAR(at[1], 0.5, 1.0 / 60 + 1e-6);
    // At 0.55 s the second wait may or may not be over; one more frame settles it, and the list
    // then holds exactly three times.
    Frames(1);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2] - at[1], 1.0 / 60, 1e-6);
}

TEST_F(Routines, AZeroWaitNeverResumesInTheFrameItBegan) {
    // Started from Update, so the routines of that same frame are resumed after it began.
    std::vector<double> at;
    host->OnNextUpdate = [&] { host->StartRoutine(Steps(&at, 0)); };
    Frames(1);
    // A zero wait is already due when it begins, so a test of the time alone would resume it in
    // this same frame.
    EXPECT_EQ(at.size(), 1u) << "resumed in the frame its zero wait began";
    Frames(1);
    EXPECT_EQ(at.size(), 2u);
}

// Counts its resumes: done is 1 after the condition holds and 2 after the end of that frame.
Routine UntilFlag(bool* flag, int* done) {
    co_await WaitUntil{[flag] { return *flag; }};
    ++*done;
    co_await EndOfFrame{};
    ++*done;
}

TEST_F(Routines, WaitUntilIsTestedOncePerFrameAndEndOfFrameFollowsInTheSameFrame) {
    bool flag = false;
    int done = 0;
    host->StartRoutine(UntilFlag(&flag, &done));
    Frames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    // Both resumes fall in this single frame; an end-of-frame wait put off to the next one would
    // leave done at 1.
    EXPECT_EQ(done, 2);
}

// The condition keeps the vector's address and an index, so the vector has to outlive the routine.
Routine UntilOwnFlag(const std::vector<char>* flags, std::size_t i, int* done) {
    co_await WaitUntil{[flags, i] { return (*flags)[i] != 0; }};
    ++*done;
}

// A condition that owns what it tests, in a named wait.
Routine UntilShared(std::shared_ptr<bool> flag, int* done) {
    WaitUntil set{[flag] { return *flag; }};
    co_await set;
    ++*done;
}

TEST_F(Routines, ThousandsWaitAtOnceAndEachEndsOnlyWhenItsConditionHoldsOrItIsStopped) {
    constexpr std::size_t N = 4000;
    std::vector<char> flags(N, 0);
    int done = 0;
    std::vector<RoutineId> ids;
    // The id at position i belongs to the routine that watches flag i, which lets the loop below
    // stop and release by the same index.
    for (std::size_t i = 0; i < N; ++i) ids.push_back(host->StartRoutine(UntilOwnFlag(&flags, i, &done)));
    auto shared = std::make_shared<bool>(false);
    int sharedDone = 0;
    for (int i = 0; i < 100; ++i) host->StartRoutine(UntilShared(shared, &sharedDone));
    // Each waiting routine holds two: its parameter and its condition's copy.
    EXPECT_EQ(shared.use_count(), 1 + 2 * 100);

    Frames(5);
    EXPECT_EQ(done, 0) << "no wait ends before its condition holds";
    EXPECT_EQ(World::Get().Routines().Count(), N + 100);

    // Every third routine is stopped; every other one sees its flag set.
    std::size_t stopped = 0, expected = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (i % 3 == 0) {
            host->StopRoutine(ids[i]);
            ++stopped;
        }
        // Multiples of six are both stopped and flagged, and must not finish. Of 4000 routines
        // 1334 are stopped, 2000 flags are set, 667 of those belong to stopped routines, so 1333
        // are expected to end.
        if (i % 2 == 0) {
            flags[i] = 1;
            if (i % 3 != 0) ++expected;
        }
    }
    Frames(1);
    EXPECT_EQ(done, static_cast<int>(expected));
    // 4100 - 1334 - 1333 leaves 1433 still waiting, the hundred shared ones among them.
    EXPECT_EQ(World::Get().Routines().Count(), N + 100 - stopped - expected);

    // This sets the flags of the stopped routines too, so a stopped one that was still being
    // tested would push done above 2666.
    std::fill(flags.begin(), flags.end(), 1);
    *shared = true;
    Frames(1);
    EXPECT_EQ(done, static_cast<int>(N - stopped)) << "a stopped routine never resumes";
    EXPECT_EQ(sharedDone, 100);
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
    EXPECT_EQ(shared.use_count(), 1) << "each condition is released with its routine";
}

TEST_F(Routines, AConditionIsReleasedOnceWhenItsRoutineIsStoppedMidWait) {
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    RoutineId id = host->StartRoutine(UntilShared(flag, &done));
    host->StartRoutine(UntilShared(flag, &done));
    Frames(2);
    EXPECT_EQ(flag.use_count(), 1 + 2 * 2) << "each routine: its parameter and its condition's copy";
    host->StopRoutine(id);
    // The count is read after a frame, so the release need not happen inside StopRoutine itself.
    Frames(1);
    EXPECT_EQ(flag.use_count(), 1 + 2);
    World::Get().Destroy(host->Owner());
    Frames(2);
    // Only the test's own pointer is left. A condition never released would keep the count higher.
    EXPECT_EQ(flag.use_count(), 1);
    EXPECT_EQ(done, 0);
}

Routine Outer(std::vector<int>* log) {
    log->push_back(1);
    // The log is a parameter because a coroutine copies its parameters into its own frame, while a
    // capture would stay in the temporary lambda object.
    co_await [](std::vector<int>* l) -> Routine {
        l->push_back(2);
        co_await WaitSeconds{0.1f};
        l->push_back(3);
    }(log);
    log->push_back(4);
}

TEST_F(Routines, AnAwaitedRoutineRunsToItsEndFirst) {
    std::vector<int> log;
    host->StartRoutine(Outer(&log));
    // The inner routine starts within the same call, so 2 is logged before any frame has run.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

// Has no end of its own; n is one for the start plus one for each frame that resumed it.
Routine Counting(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(Routines, StoppingAndDyingEndRoutinesWithoutRunningOn) {
    int a = 0, b = 0;
    RoutineId ida = host->StartRoutine(Counting(&a));
    host->StartRoutine(Counting(&b));
    Frames(2);
    host->StopRoutine(ida);
    Frames(2);
    // One at the start and two frames make 3 before the stop; b runs two frames more and reaches
    // 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    World::Get().Destroy(host->Owner());
    Frames(3);
    EXPECT_EQ(b, 6) << "the frame of the destroy still ran; nothing after";
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
    EXPECT_EQ(World::Get().Routines().Orphans(), 0u);
}

TEST_F(Routines, ARepeatingTimerFiresAtItsIntervalUntilStopped) {
    int fired = 0;
    // First after 1 s, then every 2 s: it is due at 1, 3 and 5 s, and the checks fall at 0.9, 1.1
    // and 5.1 s. Without the stop it would fire again at 7 and 9 s.
    RoutineId id = host->StartRepeating([&] { ++fired; }, 1.0f, 2.0f);
    Seconds(0.9f);
    EXPECT_EQ(fired, 0);
    Seconds(0.2f);
    EXPECT_EQ(fired, 1);
    Seconds(4.0f);
    EXPECT_EQ(fired, 3);
    host->StopRoutine(id);
    Seconds(5.0f);
    EXPECT_EQ(fired, 3);
}

// Waits one frame before it throws, so the error comes up while the frame loop resumes the
// routine, not inside StartRoutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnErrorInARoutineIsLoggedAndTheGameGoesOn) {
    host->StartRoutine(Throws());
    // Returning from these frames at all shows that the exception did not escape the loop.
    Frames(3);
    EXPECT_TRUE(Log::Contains("boom"));
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

} // namespace

} // namespace quorrel

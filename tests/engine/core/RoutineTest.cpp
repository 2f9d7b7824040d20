// Routines: the waits, stopping, and a component that dies while its routine waits.
#include "support/EngineFixture.h"

#include "engine/core/Component.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        World::Get().RegisterScene(0, "S", [this](World& w) { host = w.CreateRoot("Host")->AddComponent<Host>(); });
        FrameLoop::Boot(0);
    }
};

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
    EXPECT_NEAR(at[1], 0.5, 1.0 / 60 + 1e-6);
    Frames(1);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2] - at[1], 1.0 / 60, 1e-6);
}

TEST_F(Routines, AZeroWaitNeverResumesInTheFrameItBegan) {
    std::vector<double> at;
    host->StartRoutine(Steps(&at, 0));
    EXPECT_EQ(at.size(), 1u);
    Frames(1);
    EXPECT_EQ(at.size(), 2u);
}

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
    EXPECT_EQ(done, 2);
}

Routine Outer(std::vector<int>* log) {
    log->push_back(1);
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
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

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

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnErrorInARoutineIsLoggedAndTheGameGoesOn) {
    host->StartRoutine(Throws());
    Frames(3);
    EXPECT_TRUE(Log::Contains("boom"));
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

} // namespace

// Tweens: timing, delays, rewind and kill, chained callbacks, punches and eases.
#include "support/EngineFixture.h"

#include "engine/ui/Image.h"

#include <cmath>

namespace quorrel {

using namespace engine;

namespace {

// Every test drives one object, obj, in a booted scene: it starts tweens on it, steps the frames
// to a chosen moment and reads the object's values back. Timings are picked to fall clearly before
// or after the end of a tween or delay, because values change only on whole frames. Tweens find
// what to stop by their target, which is why Kill and RewindAndKill take the object and not a
// single tween.
class Tweening : public EngineFixture {
protected:
    SceneObject* obj = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        World::Get().RegisterScene(0, "S", [this](World& w) { obj = w.CreateRoot("Obj"); });
        FrameLoop::Boot(0);
    }
};

TEST_F(Tweening, AScaleTweenEndsExactlyAtItsTargetAndCallsBackOnce) {
    int done = 0;
    Tweens::ScaleTo(obj, {2, 2, 1}, 0.5f).OnComplete([&] { ++done; });
    Seconds(0.25f);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so the scale is near 1.75.
    EXPECT_GT(obj->Scale.x, 1.5f) << "out-quad is past halfway at half time";
    EXPECT_LT(obj->Scale.x, 2.0f);
    Seconds(0.3f);
    EXPECT_EQ(obj->Scale, (Vec3{2, 2, 1}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tweening, ADelayedTweenTakesItsStartWhenTheDelayRunsOut) {
    Tweens::ScaleTo(obj, {0, 0, 0}, 0.5f).Delay(1.0f);
    Seconds(0.5f);
    // Set halfway through the delay. At 1.1 s the tween has run for 0.1 s, and rewinding must give
    // 3, not the 1 the object had when the tween was made.
    obj->Scale = {3, 3, 3};
    Seconds(0.6f);
    Tweens::RewindAndKill(obj);
    EXPECT_EQ(obj->Scale, (Vec3{3, 3, 3})) << "rewound to the value at the end of the delay";
}

TEST_F(Tweening, RewindAndKillPutsBackTheOldestStartAndStopsEverything) {
    obj->Scale = {1, 1, 1};
    obj->Rotation = 10;
    Tweens::ScaleTo(obj, {5, 5, 5}, 1.0f);
    Tweens::RotateTo(obj, 90, 1.0f);
    Tweens::ScaleTo(obj, {0, 0, 0}, 1.0f).Delay(5.0f); // still waiting
    Seconds(0.5f);
    // The waiting tween counts too: two running and one delayed make three.
    EXPECT_EQ(Tweens::RewindAndKill(obj), 3);
    EXPECT_EQ(obj->Scale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(obj->Rotation, 10);
    // Runs past the 5 s delay, so a delayed tween that had survived would have shrunk the object
    // by now.
    Seconds(6.0f);
    EXPECT_EQ(obj->Scale, (Vec3{1, 1, 1})) << "the delayed tween never starts";
}

TEST_F(Tweening, KillStopsWhereItIsWithoutCallingBack) {
    bool called = false;
    Tweens::ScaleTo(obj, {2, 2, 2}, 1.0f).OnComplete([&] { called = true; });
    Seconds(0.5f);
    Vec3 mid = obj->Scale;
    Tweens::Kill(obj);
    Seconds(1.0f);
    EXPECT_EQ(obj->Scale, mid);
    EXPECT_FALSE(called);
}

TEST_F(Tweening, ACallbackMayChainAndKillTweensOnTheSameTarget) {
    int steps = 0;
    Tweens::ScaleTo(obj, {2, 2, 2}, 0.1f).OnComplete([&] {
        ++steps;
        Tweens::Kill(obj); // nothing else running: harmless
        // The new tween is added while the finished one is still in its callback, so the set of
        // tweens changes in the middle of its own update.
        Tweens::ScaleTo(obj, {3, 3, 3}, 0.1f).OnComplete([&] { ++steps; });
    });
    Seconds(0.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(obj->Scale, (Vec3{3, 3, 3}));
}

TEST_F(Tweening, APunchSwingsBothWaysAndEndsExactlyAtRest) {
    obj->Scale = {1, 1, 1};
    float lo = 1, hi = 1;
    Tweens::PunchScale(obj, {0.5f, 0.5f, 0}, 0.25f, 10, 1);
    // 0.25 s is 15 frames: 14 are sampled while the punch still swings, and the two after the loop
    // carry it past its end.
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        lo = std::min(lo, obj->Scale.x);
        hi = std::max(hi, obj->Scale.x);
    }
    Frames(2);
    EXPECT_EQ(obj->Scale, (Vec3{1, 1, 1}));
    EXPECT_GT(hi, 1.2f);
    EXPECT_LT(lo, 0.95f) << "elasticity 1 swings past rest";
    EXPECT_EQ(obj->Scale.z, 1.0f) << "a zero component of the punch leaves that axis alone";
}

TEST_F(Tweening, ARestartedPunchNeverDriftsFromRest) {
    obj->Rotation = 0;
    for (int i = 0; i < 10; ++i) {
        // Three frames are 0.05 s of a 0.25 s punch, so each restart cuts the last one short.
        // Without the rewind the new punch would take the tilted angle as its rest, and the error
        // would grow with every turn.
        Tweens::RewindAndKill(obj);
        Tweens::PunchRotation(obj, {0, 0, -40}, 0.25f, 50, 1);
        Frames(3);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(obj->Rotation, 0);
}

TEST_F(Tweening, ATweenOnADestroyedTargetEndsQuietly) {
    auto* img = obj->AddComponent<Image>();
    Tweens::FadeTo(img, 0, 1.0f);
    // One tween targets the component and the other the object, so destroying the object has to
    // end both kinds.
    Tweens::Move(obj, {10, 10}, 1.0f);
    World::Get().Destroy(obj);
    Frames(2);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tweening, FadeChangesOnlyAlphaAndMoveReachesTheScreenPosition) {
    auto* img = obj->AddComponent<Image>();
    img->Tint = Color{0.2f, 0.4f, 0.6f, 1};
    Tweens::FadeTo(img, 0, 0.2f);
    // This ease overshoots on its way, yet has to land on the target.
    Tweens::Move(obj, {100, 200}, 0.2f).SetEase(Ease::OutBack);
    Seconds(0.3f);
    EXPECT_EQ(img->Tint, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_NEAR(obj->WorldPosition().x, 100, 1e-3);
    EXPECT_NEAR(obj->WorldPosition().y, 200, 1e-3);
}

TEST(Eases, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so Linear must stay the first ease and OutElastic the last, with
    // no gaps, for every curve to be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
        // Just short of the end the curve must already be close to 1; one that gets there only by
        // a special case at 1 would jump.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.9999f), 1, 0.01f) << e;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "in-back pulls back first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "out-back overshoots";
}

} // namespace

} // namespace quorrel

// Tap feedback: which effect moves what, which vibrates, null targets, and repeated taps that
// must always come back to rest.
#include "support/EngineFixture.h"

#include "audio/Vibration.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stores/MyUtility.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace quorrel {

using namespace engine;

namespace {

// Runs the tap effects on one button and checks its scale, its rotation, the tweens left on it and
// the recorded vibrations. SetUp registers a scene whose builder stores the button in target, and
// booting that scene fills the pointer. Tests then call an effect and step frames by hand, so the
// state can be read mid-punch as well as at rest.
class Effects : public EngineFixture {
protected:
    SceneObject* target = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        MyUtility::Vibrate = true;
        World::Get().RegisterScene(0, "S", [this](World& w) {
            target = w.CreateRoot("PlayButton");
            target->Place({0.5f, 0.5f}, {400, 200});
            target->Scale = {0.8f, 0.8f, 1}; // a rest scale other than 1 shows drift better
            target->AddComponent<Image>();
            target->AddComponent<Button>();
        });
        FrameLoop::Boot(0);
    }
};

struct EffectCase {
    const char* name;
    // Wrapped in a lambda taking a SceneObject, because the shakes are overloaded and their bare
    // names would be ambiguous.
    std::function<void(SceneObject*)> run;
    float maxDx, maxDy, maxRotation; // largest departure from rest seen on each property
    bool firstTurnClockwise;
    bool vibrates;
};

TEST_F(Effects, EachEffectPunchesItsOwnPropertyEndsAtRestAndOnlyTheShakesVibrate) {
    const EffectCase cases[] = {
        {"shakeButton", [](SceneObject* o) { MyUtility::shakeButton(o); }, 0, 0.5f, 0, false, true},
        {"shakeButton2D", [](SceneObject* o) { MyUtility::shakeButton2D(o); }, 0.5f, 0.5f, 0, false, true},
        {"CorrectPunchScale", [](SceneObject* o) { MyUtility::CorrectPunchScale(o); }, 0.25f, 0.25f, 0, false, false},
        {"WrongPunchRotaion", [](SceneObject* o) { MyUtility::WrongPunchRotaion(o); }, 0, 0, 40, true, false},
    };
    const Vec3 rest = target->Scale;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the vibrations of the effect before, so the count below belongs to this one
        // alone.
        Services::ClearRecord();
        c.run(target);
        // A few milliseconds in, well inside the first of 50 swings (frames sample far coarser).
        Tweens::Advance(0.002f);
        // Sampled after 2 ms: 50 swings in 0.25 s last 5 ms each, while a single frame of about 17
        // ms would already span several swings and could show either direction.
        const float firstTurn = target->Rotation;
        float dx = 0, dy = 0, rot = 0;
        // 20 frames are about 0.33 s, longer than the 0.25 s punch, so the loop sees the whole
        // effect and the checks after it see the end state.
        for (int f = 0; f < 20; ++f) {
            Frames(1);
            dx = std::max(dx, std::fabs(target->Scale.x - rest.x));
            dy = std::max(dy, std::fabs(target->Scale.y - rest.y));
            rot = std::max(rot, std::fabs(target->Rotation));
        }
        // A punch reaches most of its vector on its first swing, never more.
        auto near = [](float seen, float punch) { return punch == 0 ? seen == 0 : seen > 0.5f * punch && seen <= punch; };
        // A punch of 0 demands no movement at all on that property. A punch of 0.5 must be seen
        // above 0.25 and at most at 0.5, which leaves room for frames that miss the peak.
        EXPECT_TRUE(near(dx, c.maxDx)) << "x moved " << dx;
        EXPECT_TRUE(near(dy, c.maxDy)) << "y moved " << dy;
        EXPECT_TRUE(near(rot, c.maxRotation)) << "turned " << rot;
        if (c.firstTurnClockwise) {
            EXPECT_LT(firstTurn, 0) << "negative degrees turn clockwise";
        }
        // Exact equality, not a tolerance: a small leftover per effect would add up over many
        // taps.
        EXPECT_EQ(target->Scale, rest);
        EXPECT_EQ(target->Rotation, 0);
        EXPECT_EQ(Tweens::CountOn(target), 0u) << "done within 0.25 s";
        // An ASSERT, as the line below indexes the first entry.
        ASSERT_EQ(Services::Record().Vibrations.size(), c.vibrates ? 1u : 0u);
        if (c.vibrates) {
            EXPECT_EQ(Services::Record().Vibrations[0].Ms, 50);
        }
    }
}

TEST_F(Effects, ANullTargetDoesNothingAtAll) {
    // The casts choose between the SceneObject and Button overloads, so both null paths are
    // covered. The calls without an argument depend on the fresh runtime, in which nothing has
    // been selected.
    const std::function<void()> calls[] = {
        [] { MyUtility::shakeButton(static_cast<SceneObject*>(nullptr)); },
        [] { MyUtility::shakeButton(static_cast<Button*>(nullptr)); },
        [] { MyUtility::shakeButton(); }, // nothing selected yet
        [] { MyUtility::shakeButton2D(static_cast<SceneObject*>(nullptr)); },
        [] { MyUtility::shakeButton2D(static_cast<Button*>(nullptr)); },
        [] { MyUtility::shakeButton2D(); },
        [] { MyUtility::CorrectPunchScale(nullptr); },
        [] { MyUtility::WrongPunchRotaion(nullptr); },
    };
    for (auto& call : calls) call();
    // Two frames give anything that was merely scheduled a chance to show up.
    Frames(2);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_TRUE(Services::Record().Vibrations.empty());
    EXPECT_TRUE(PlatformBridge::Calls().empty()) << "not even the vibrator is looked up";
}

TEST_F(Effects, WithVibrationOffAShakeStillTweensButNeverVibrates) {
    MyUtility::Vibrate = false;
    MyUtility::shakeButton(target);
    MyUtility::shakeButton2D(target);
    // Two shakes but one tween: the second replaces the first instead of running beside it.
    EXPECT_EQ(Tweens::CountOn(target), 1u);
    Frames(20);
    EXPECT_TRUE(Services::Record().Vibrations.empty());
    // Still null, so the switch is tested before the vibrator is looked up.
    EXPECT_EQ(Vibration::vibrator, nullptr);
}

TEST_F(Effects, TapsInQuickSuccessionRestartFromRestAndNeverDrift) {
    const Vec3 rest = target->Scale;
    for (int tap = 0; tap < 12; ++tap) {
        MyUtility::shakeButton2D(target);
        // Checked before any frame runs. The previous punch was cut off midway, so the new shake
        // must first put the scale back; otherwise it would take the displaced value as its rest.
        EXPECT_EQ(target->Scale, rest) << "each shake starts again from rest, tap " << tap;
        // 3 to 6 frames, or 0.05 to 0.1 s, so the punch of 0.25 s is interrupted at varying
        // points.
        Frames(3 + tap % 4); // mid-punch
        EXPECT_NE(target->Scale, rest);
    }
    Seconds(0.3f);
    EXPECT_EQ(target->Scale, rest);
    // The vibration isn't merged or dropped when a shake cuts off another: 12 taps give 12.
    EXPECT_EQ(Services::Record().Vibrations.size(), 12u);
}

TEST_F(Effects, AShakeStopsAnEntranceTweenAtTheValueItStartedFrom) {
    target->Scale = {0, 0, 1};
    // At 0.2 s of 0.5 s the scale is partway to 1 when the shake arrives. The shake returns it to
    // the tween's start value of 0 and punches around that.
    Tweens::ScaleTo(target, {1, 1, 1}, 0.5f);
    Seconds(0.2f);
    MyUtility::shakeButton(target);
    Seconds(0.6f);
    // 0.6 s would have been enough for the entrance to finish, so a scale still at 0 shows that it
    // was ended, not paused. Code that shakes an object during its entrance has to expect this.
    EXPECT_EQ(target->Scale, (Vec3{0, 0, 1}));
}

TEST_F(Effects, NoArgumentShakesThePressedButton) {
    SceneObject* other = World::Get().CreateRoot("Other");
    // The handler names no target, so the shake has to find the button through the selection made
    // by the tap itself.
    target->GetComponent<Button>()->Clicked = [] { MyUtility::shakeButton(); };
    Input::QueueTap(target->WorldPosition());
    Frames(1);
    EXPECT_EQ(Tweens::CountOn(target), 1u);
    EXPECT_EQ(Tweens::CountOn(other), 0u);
    // The back key has no tap of its own: it shakes what the last tap selected.
    Seconds(0.5f);
    // The half second before this let the first shake end, so the single tween counted below comes
    // from this call.
    MyUtility::shakeButton2D();
    EXPECT_EQ(Tweens::CountOn(target), 1u);
}

} // namespace

} // namespace quorrel

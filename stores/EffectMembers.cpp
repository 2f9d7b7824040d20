// The shared tap feedback. Rewinding before each punch matters: a punch takes its rest value
// from the object when it starts, so a punch started mid-punch would otherwise oscillate around
// a displaced value and taps in quick succession would leave the button off its size.
#include "stores/EffectMembers.h"

#include "audio/Vibration.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "stores/MyUtility.h"

namespace quorrel {

namespace {

constexpr float PunchDuration = 0.25f;
constexpr std::int64_t ShakeVibrationMs = 50;

void Shake(engine::SceneObject* target, engine::Vec3 punch) {
    if (!target) return;
    if (MyUtility::Vibrate) Vibration::Vibrate(ShakeVibrationMs);
    engine::Tweens::RewindAndKill(target);
    engine::Tweens::PunchScale(target, punch, PunchDuration, 10, 1);
}

engine::SceneObject* ObjectOf(engine::Button* butt) { return butt ? butt->Owner() : nullptr; }

constexpr engine::Vec3 ButtonPunch{0, 0.5f, 0};
constexpr engine::Vec3 Button2DPunch{0.5f, 0.5f, 0};

} // namespace

void EffectMembers::shakeButton() { shakeButton(engine::EventSystem::Selected()); }
void EffectMembers::shakeButton(engine::SceneObject* target) { Shake(target, ButtonPunch); }
void EffectMembers::shakeButton(engine::Button* butt) { shakeButton(ObjectOf(butt)); }

void EffectMembers::shakeButton2D() { shakeButton2D(engine::EventSystem::Selected()); }
void EffectMembers::shakeButton2D(engine::SceneObject* target) { Shake(target, Button2DPunch); }
void EffectMembers::shakeButton2D(engine::Button* butt) { shakeButton2D(ObjectOf(butt)); }

void EffectMembers::CorrectPunchScale(engine::SceneObject* target) {
    if (!target) return; // callers always pass their tile; a missing one must not bring the game down
    engine::Tweens::RewindAndKill(target);
    engine::Tweens::PunchScale(target, {0.25f, 0.25f, 0}, PunchDuration, 10, 1);
}

void EffectMembers::WrongPunchRotaion(engine::SceneObject* target) {
    if (!target) return;
    engine::Tweens::RewindAndKill(target);
    // Negative degrees: the first swing turns the element clockwise on screen.
    engine::Tweens::PunchRotation(target, {0, 0, -40}, PunchDuration, 50, 1);
}

} // namespace quorrel

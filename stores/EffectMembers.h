// The tap feedback effects every screen shares: button shakes, the correct-tile punch and the
// wrong-tap wobble. Each rewinds and stops the tweens on its target first, so taps in quick
// succession always start again from rest.
#pragma once

namespace engine {
class SceneObject;
class Button;
} // namespace engine

namespace quorrel {

struct EffectMembers {
    static void shakeButton();                       // the event system's selected object
    static void shakeButton(engine::SceneObject* target);
    static void shakeButton(engine::Button* butt);
    static void shakeButton2D();
    static void shakeButton2D(engine::SceneObject* target);
    static void shakeButton2D(engine::Button* butt);
    static void CorrectPunchScale(engine::SceneObject* target);
    static void WrongPunchRotaion(engine::SceneObject* target);
};

} // namespace quorrel

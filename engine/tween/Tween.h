// Tweens: move, scale, rotate, punch, fade, colour and plain values over time, with delay, ease and
// a completion callback. Targets are held by handle, so a destroyed target ends its tweens quietly.
// A tween captures its start value when its delay has run out; rewinding puts that value back.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class SceneObject;
class Graphic;

using TweenId = std::uint64_t;

// Refers to a tween after it has been created; setting on a finished tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id(id) {}
    TweenHandle& Delay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> callback);
    bool Active() const;
    void Kill();
    TweenId Id() const { return id; }

private:
    TweenId id = 0;
};

class Tweens {
public:
    // Moves the object's pivot to a screen position.
    static TweenHandle Move(SceneObject* target, Vec2 to, float duration);
    static TweenHandle ScaleTo(SceneObject* target, Vec3 to, float duration);
    static TweenHandle RotateTo(SceneObject* target, float degrees, float duration);
    // A decaying oscillation around the rest value: starts towards rest + punch, makes `vibrato`
    // swings, lets backward swings pass rest by `elasticity` (0..1) and ends exactly at rest.
    static TweenHandle PunchScale(SceneObject* target, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // Uses punch.z, in degrees.
    static TweenHandle PunchRotation(SceneObject* target, Vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1);
    static TweenHandle FadeTo(Graphic* target, float alpha, float duration);
    static TweenHandle ColorTo(Graphic* target, Color to, float duration);
    // A value from..to handed to `apply` each frame; it ends with `owner`.
    static TweenHandle Value(SceneObject* owner, float from, float to, float duration,
                             std::function<void(float)> apply);

    // Every tween on the object's transform (and values owned by it), delays included:
    // Rewind puts back the values they started from; Kill stops them where they are.
    static int RewindAndKill(SceneObject* target);
    static int Kill(SceneObject* target);
    // The same for colour tweens of a graphic.
    static int RewindAndKill(Graphic* target);
    static int Kill(Graphic* target);
    static void KillAll();

    // Advances every tween; called by the frame loop.
    static void Advance(float dt);
    static std::size_t Count();
    static std::size_t CountOn(const SceneObject* target);
    // Tweens whose target has died but that have not been dropped yet.
    static std::size_t Orphans();
    // Drops them; the frame loop does this after destroyed objects are removed.
    static void DropOrphans();
};

// The punch curve: offset factor (of the punch vector) at progress p in 0..1.
float PunchOffset(float p, int vibrato, float elasticity);

} // namespace engine

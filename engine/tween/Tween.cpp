// The tween runner.
#include "engine/tween/Tween.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace engine {

namespace {

enum class Kind { Move, Scale, Rotate, PunchScale, PunchRotation, Color, Value };

// One running or waiting tween. The kind decides which fields count: Color uses graphic and the
// colours, Value uses the two floats and apply, and the rest use object with from and to.
struct TweenData {
    TweenId id = 0;
    Kind kind = Kind::Move;
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    float delay = 0, duration = 0, elapsed = 0;
    bool started = false, dead = false;
    Ease ease = DefaultEase;
    // For the punches, to is the size of the swing added to from, not a destination.
    Vec3 from, to;          // position in x,y; scale; rotation in z
    Color colorFrom, colorTo;
    float valueFrom = 0, valueTo = 0;
    int vibrato = 10;
    float elasticity = 1;
    bool alphaOnly = false;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

// Held by pointer so that a TweenData stays at its address when a callback adds tweens and the
// vector grows.
std::vector<std::unique_ptr<TweenData>>& All() {
    static std::vector<std::unique_ptr<TweenData>> all;
    return all;
}
// Starts at 1, so an id of 0 never matches a tween.
TweenId nextId = 1;

// Dead tweens stay in the list until Advance sweeps them, but are not found here, so a handle goes
// inert as soon as its tween ends.
TweenData* FindTween(TweenId id) {
    for (auto& t : All())
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

TweenHandle Add(std::unique_ptr<TweenData> t) {
    t->id = nextId++;
    TweenId id = t->id;
    All().push_back(std::move(t));
    return TweenHandle(id);
}

// A Value tween touches no object itself, yet it lives only as long as its owner.
bool TargetAlive(const TweenData& t) {
    if (t.kind == Kind::Color) return static_cast<bool>(t.graphic);
    return static_cast<bool>(t.object);
}

// Runs when the delay is over, not when the tween is made, so the motion begins from wherever the
// target is by then. Value needs no capture: its start was given.
void CaptureStart(TweenData& t) {
    if (t.kind == Kind::Color) {
        t.colorFrom = t.graphic->Tint;
        // A fade takes red, green and blue from the present tint: with (1, 0.5, 0, 1) and a fade
        // to 0.25, colorTo becomes (1, 0.5, 0, 0.25).
        if (t.alphaOnly) t.colorTo = Color{t.colorFrom.r, t.colorFrom.g, t.colorFrom.b, t.colorTo.a};
        return;
    }
    SceneObject* o = t.object.Get();
    switch (t.kind) {
    case Kind::Move: { Vec2 p = o->WorldPosition(); t.from = {p.x, p.y, 0}; break; }
    case Kind::Scale:
    case Kind::PunchScale: t.from = o->Scale; break;
    case Kind::Rotate:
    case Kind::PunchRotation: t.from = {0, 0, o->Rotation}; break;
    default: break;
    }
}

Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
Color Lerp(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

// Applies progress p (0..1) of the tween to its target.
void ApplyAt(TweenData& t, float p) {
    // Punches use raw progress, so SetEase has no effect on them.
    float k = (t.kind == Kind::PunchScale || t.kind == Kind::PunchRotation) ? p : Evaluate(t.ease, p);
    if (t.kind == Kind::Color) {
        // The last step writes the target itself, here and in the cases below, so rounding in the
        // interpolation leaves no remainder.
        t.graphic->Tint = p >= 1 ? t.colorTo : Lerp(t.colorFrom, t.colorTo, k);
        return;
    }
    if (t.kind == Kind::Value) {
        if (t.apply) t.apply(p >= 1 ? t.valueTo : t.valueFrom + (t.valueTo - t.valueFrom) * k);
        return;
    }
    SceneObject* o = t.object.Get();
    switch (t.kind) {
    case Kind::Move: {
        Vec3 v = p >= 1 ? t.to : Lerp(t.from, t.to, k);
        o->SetWorldPosition({v.x, v.y});
        break;
    }
    case Kind::Scale: o->Scale = p >= 1 ? t.to : Lerp(t.from, t.to, k); break;
    case Kind::Rotate: o->Rotation = p >= 1 ? t.to.z : t.from.z + (t.to.z - t.from.z) * k; break;
    // PunchOffset is 0 at p = 1, which brings the scale back to from.
    case Kind::PunchScale: o->Scale = t.from + t.to * PunchOffset(p, t.vibrato, t.elasticity); break;
    case Kind::PunchRotation: o->Rotation = t.from.z + t.to.z * PunchOffset(p, t.vibrato, t.elasticity); break;
    default: break;
    }
}

// Puts the captured start back. A tween still in its delay has captured nothing and is left alone;
// a Value tween gets there by calling apply with valueFrom.
void Restore(TweenData& t) {
    if (!t.started || !TargetAlive(t)) return;
    if (t.kind == Kind::Color) { t.graphic->Tint = t.colorFrom; return; }
    if (t.kind == Kind::Value) { if (t.apply) t.apply(t.valueFrom); return; }
    SceneObject* o = t.object.Get();
    switch (t.kind) {
    case Kind::Move: o->SetWorldPosition({t.from.x, t.from.y}); break;
    case Kind::Scale:
    case Kind::PunchScale: o->Scale = t.from; break;
    case Kind::Rotate:
    case Kind::PunchRotation: o->Rotation = t.from.z; break;
    default: break;
    }
}

std::unique_ptr<TweenData> Make(Kind kind, SceneObject* target, float duration) {
    auto t = std::make_unique<TweenData>();
    t->kind = kind;
    t->object = Ref<SceneObject>(target);
    t->duration = std::max(0.0f, duration);
    return t;
}

// Only marks the matches dead and counts them; Advance erases them later, so a callback may kill
// tweens while Advance is looping.
template <class Pred>
int ForEachOn(Pred match, bool rewind) {
    int n = 0;
    // Newest first, so that rewinding several tweens on one property ends at the oldest start.
    auto& all = All();
    // Example: one move starts at x = 0 and a second at x = 5. Going backwards restores 5 and then
    // 0.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto& t = **it;
        if (t.dead || !match(t)) continue;
        if (rewind) Restore(t);
        t.dead = true;
        ++n;
    }
    return n;
}

} // namespace

// A sine of vibrato half-waves that fades linearly, with elasticity scaling the negative ones.
// With vibrato 10 and elasticity 0.5, p = 0.05 gives 1 * 0.95 = 0.95 and p = 0.15 gives -0.5 *
// 0.85 = -0.425.
float PunchOffset(float p, int vibrato, float elasticity) {
    if (p <= 0 || p >= 1) return 0;
    int swings = std::max(1, vibrato);
    float s = std::sin(p * static_cast<float>(swings) * 3.14159265358979f);
    float decay = 1 - p;
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * decay;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    // Ignored once the tween has started, because progress is elapsed minus delay and would jump.
    if (auto* t = FindTween(id); t && !t->started) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = FindTween(id)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = FindTween(id)) t->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::Active() const { return FindTween(id) != nullptr; }

// Leaves the target as it is: no start value is restored and onComplete is not called from here.
void TweenHandle::Kill() {
    if (auto* t = FindTween(id)) t->dead = true;
}

TweenHandle Tweens::Move(SceneObject* target, Vec2 to, float duration) {
    auto t = Make(Kind::Move, target, duration);
    t->to = {to.x, to.y, 0};
    return Add(std::move(t));
}

TweenHandle Tweens::ScaleTo(SceneObject* target, Vec3 to, float duration) {
    auto t = Make(Kind::Scale, target, duration);
    t->to = to;
    return Add(std::move(t));
}

TweenHandle Tweens::RotateTo(SceneObject* target, float degrees, float duration) {
    auto t = Make(Kind::Rotate, target, duration);
    t->to = {0, 0, degrees};
    return Add(std::move(t));
}

TweenHandle Tweens::PunchScale(SceneObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto t = Make(Kind::PunchScale, target, duration);
    t->to = punch;
    t->vibrato = vibrato;
    t->elasticity = elasticity;
    return Add(std::move(t));
}

// Only the z part of punch is used.
TweenHandle Tweens::PunchRotation(SceneObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto t = Make(Kind::PunchRotation, target, duration);
    t->to = punch;
    t->vibrato = vibrato;
    t->elasticity = elasticity;
    return Add(std::move(t));
}

TweenHandle Tweens::FadeTo(Graphic* target, float alpha, float duration) {
    auto t = Make(Kind::Color, nullptr, duration);
    t->graphic = Ref<Graphic>(target);
    t->alphaOnly = true;
    // The black is a placeholder; CaptureStart replaces it through alphaOnly.
    t->colorTo = Color{0, 0, 0, alpha};
    return Add(std::move(t));
}

TweenHandle Tweens::ColorTo(Graphic* target, Color to, float duration) {
    auto t = Make(Kind::Color, nullptr, duration);
    t->graphic = Ref<Graphic>(target);
    t->colorTo = to;
    return Add(std::move(t));
}

TweenHandle Tweens::Value(SceneObject* owner, float from, float to, float duration, std::function<void(float)> apply) {
    auto t = Make(Kind::Value, owner, duration);
    t->valueFrom = from;
    t->valueTo = to;
    t->apply = std::move(apply);
    return Add(std::move(t));
}

// Also covers Value tweens owned by the target, whose apply is called with the start value. Colour
// tweens belong to the Graphic overloads.
int Tweens::RewindAndKill(SceneObject* target) {
    if (!target) return 0;
    return ForEachOn([&](TweenData& t) { return t.kind != Kind::Color && t.object.Get() == target; }, true);
}

int Tweens::Kill(SceneObject* target) {
    if (!target) return 0;
    return ForEachOn([&](TweenData& t) { return t.kind != Kind::Color && t.object.Get() == target; }, false);
}

int Tweens::RewindAndKill(Graphic* target) {
    if (!target) return 0;
    return ForEachOn([&](TweenData& t) { return t.kind == Kind::Color && t.graphic.Get() == target; }, true);
}

int Tweens::Kill(Graphic* target) {
    if (!target) return 0;
    return ForEachOn([&](TweenData& t) { return t.kind == Kind::Color && t.graphic.Get() == target; }, false);
}

// Destroys the entries at once, without restoring anything or completing them.
void Tweens::KillAll() { All().clear(); }

void Tweens::Advance(float dt) {
    auto& all = All();
    std::size_t n = all.size(); // tweens made by callbacks start next frame
    // Tweens are looked up again by id on each turn, so one killed by an earlier callback is
    // skipped.
    std::vector<TweenId> ids;
    ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i) ids.push_back(all[i]->id);
    for (TweenId id : ids) {
        TweenData* t = FindTween(id);
        if (!t) continue;
        if (!TargetAlive(*t)) { t->dead = true; continue; }
        t->elapsed += dt;
        if (!t->started) {
            // elapsed includes the delay. The small margin keeps summed float steps that fall just
            // short from costing another frame.
            if (t->elapsed + 1e-6f < t->delay) continue;
            t->started = true;
            CaptureStart(*t);
        }
        // Time beyond the delay counts at once: with delay 0.5, duration 1 and steps of 0.2, the
        // third step starts the tween at p = 0.1.
        float run = t->elapsed - t->delay;
        // A zero duration finishes on the step it starts and avoids dividing by zero.
        float p = t->duration <= 0 ? 1.0f : std::min(1.0f, run / t->duration);
        if (p >= 1 - 1e-6f) p = 1;
        ApplyAt(*t, p);
        if (p >= 1) {
            // Marked before the callback runs, so code in there already sees this tween as
            // finished.
            t->dead = true;
            if (auto cb = std::move(t->onComplete)) {
                // A std::exception from one callback is logged here so that the remaining tweens
                // still advance this frame.
                try {
                    cb();
                } catch (const std::exception& e) {
                    Log::Error(std::string("A tween's completion failed: ") + e.what());
                }
            }
        }
    }
    // Erasing waits until the loop is over, when no index or pointer into the list is in use.
    std::erase_if(all, [](auto& t) { return t->dead; });
}

// Skips dead entries, which can linger between a kill and the next sweep.
std::size_t Tweens::Count() {
    return std::count_if(All().begin(), All().end(), [](auto& t) { return !t->dead; });
}

std::size_t Tweens::CountOn(const SceneObject* target) {
    return std::count_if(All().begin(), All().end(),
                         [&](auto& t) { return !t->dead && t->kind != Kind::Color && t->object.Get() == target; });
}

// Only marks them, without calling onComplete; the entries go at the end of the next Advance.
void Tweens::DropOrphans() {
    for (auto& t : All())
        if (!t->dead && !TargetAlive(*t)) t->dead = true;
}

std::size_t Tweens::Orphans() {
    return std::count_if(All().begin(), All().end(), [](auto& t) { return !t->dead && !TargetAlive(*t); });
}

} // namespace engine

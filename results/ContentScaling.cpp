// Scale tweens over a whole screen's content.
#include "results/ContentScaling.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace quorrel {

namespace {

// Stopping at an inactive object drops its whole branch, even children that are active themselves.
void Collect(engine::SceneObject* o, std::vector<engine::SceneObject*>& out) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    out.push_back(o);
    for (const auto& child : o->Children()) Collect(child.get(), out);
}

} // namespace

std::vector<engine::SceneObject*> ContentScaling::ActiveElements(engine::SceneObject* root) {
    std::vector<engine::SceneObject*> out;
    // Collect looks only at each object's own flag, so the ancestors of the root have to be
    // checked here once.
    if (root && root->ActiveInHierarchy()) Collect(root, out);
    return out;
}

std::vector<engine::SceneObject*> ContentScaling::ScaledElements(engine::SceneObject* root) {
    std::vector<engine::SceneObject*> out = ActiveElements(root);
    // Only the object holding the Button is dropped. Its children stay in the list and are scaled
    // on their own.
    std::erase_if(out, [](engine::SceneObject* o) { return o->GetComponent<engine::Button>() != nullptr; });
    return out;
}

void ContentScaling::GrowIn(engine::SceneObject* root, float duration) {
    for (engine::SceneObject* o : ScaledElements(root)) {
        // Read before the scale is zeroed. Calling this again while a grow-in is running would
        // take the half-grown scale as the one to return to.
        const engine::Vec3 rest = o->Scale;
        o->Scale = {0, 0, 0};
        engine::Tweens::ScaleTo(o, rest, duration);
    }
}

void ContentScaling::ShrinkOut(engine::SceneObject* root, float duration, float delay,
                               const std::function<void()>& onEachComplete) {
    for (engine::SceneObject* o : ScaledElements(root)) {
        auto tween = engine::Tweens::ScaleTo(o, {0, 0, 0}, duration);
        tween.Delay(delay);
        // Runs once per scaled element, so the callback must bear repeated calls; with no elements
        // it does not run.
        if (onEachComplete) tween.OnComplete(onEachComplete);
    }
}

} // namespace quorrel

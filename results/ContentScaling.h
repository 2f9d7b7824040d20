// The grow-in and shrink-out that the result and highscores screens run over all of their
// content: every active element under a container, the container itself included, except the
// buttons. A button sits in a slot, which these scale; its own tweens are left to the shake of a
// tap, which rewinds them: a tap during the grow-in would otherwise put the button back to
// nothing for the rest of the screen.
#pragma once
#include <functional>
#include <vector>

namespace engine { class SceneObject; }

namespace quorrel {

struct ContentScaling {
    // The container and every element below it that is active in the hierarchy, parents first.
    // An inactive element and everything under it are left out.
    static std::vector<engine::SceneObject*> ActiveElements(engine::SceneObject* root);

    // ActiveElements without the buttons: what the grow-in and the shrink-out scale.
    static std::vector<engine::SceneObject*> ScaledElements(engine::SceneObject* root);

    // Sets each element's scale to zero and tweens it back, with the default ease, to the scale it
    // had just before: an element the screen has already shaped (a mirrored title) keeps its shape.
    static void GrowIn(engine::SceneObject* root, float duration);

    // Tweens each element's scale to zero after `delay`; `onEachComplete` (optional) runs as each
    // of those tweens completes.
    static void ShrinkOut(engine::SceneObject* root, float duration, float delay,
                          const std::function<void()>& onEachComplete = {});
};

} // namespace quorrel

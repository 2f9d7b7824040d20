// The grow-in and shrink-out that the result and highscores screens run over all of their
// content: every active element under a container, the container itself included.
#pragma once
#include <functional>
#include <vector>

namespace engine { class SceneObject; }

struct ContentScaling {
    // The container and every element below it that is active in the hierarchy, parents first.
    // An inactive element and everything under it are left out.
    static std::vector<engine::SceneObject*> ActiveElements(engine::SceneObject* root);

    // Sets each element's scale to zero and tweens it back, with the default ease, to the scale it
    // had just before: an element the screen has already shaped (a mirrored title) keeps its shape.
    static void GrowIn(engine::SceneObject* root, float duration);

    // Tweens each element's scale to zero after `delay`; `onEachComplete` (optional) runs as each
    // of those tweens completes.
    static void ShrinkOut(engine::SceneObject* root, float duration, float delay,
                          const std::function<void()>& onEachComplete = {});
};

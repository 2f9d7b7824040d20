// Folding and unfolding the contents of a panel: the menus show a panel by growing its direct
// children and hide it by flattening them, so these act on every direct child at once.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine { class SceneObject; }

namespace quorrel {

struct PanelFolds {
    static constexpr engine::Vec3 Flat{1, 0, 1};   // folded flat vertically
    static constexpr engine::Vec3 Whole{1, 1, 1};  // at rest
    static constexpr engine::Vec3 Gone{0, 0, 1};   // shrunk to a point

    // Sets the scale of every direct child now.
    static void SetChildrenScale(engine::SceneObject* panel, engine::Vec3 scale);
    // Tweens the scale of every direct child; `onEach` runs when each child's tween completes.
    static void ScaleChildren(engine::SceneObject* panel, engine::Vec3 to, float duration, float delay,
                              engine::Ease ease, const std::function<void()>& onEach = {});

    // An overlay over a panel of buttons (about and credits over the extras, the instructions
    // over the mode menu). Opening: the panel's children fold during 0.5-1.0 s, the overlay
    // grows from nothing during 1.0-1.25 s and its children then unfold; `opened` runs as each of
    // them is whole. Without an overlay only the fold happens.
    static void OpenOverlay(engine::SceneObject* under, engine::SceneObject* overlay,
                            const std::function<void()>& opened);
    // Closing: the overlay's children fold during 0.25-0.75 s and it then shrinks away (it stays
    // active); the panel's children unfold during 1.0-1.5 s; `closed` runs as each is whole.
    static void CloseOverlay(engine::SceneObject* overlay, engine::SceneObject* under,
                             const std::function<void()>& closed);
};

} // namespace quorrel

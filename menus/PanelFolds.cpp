// The children are copied before tweening: a completion callback may reparent or add objects.
#include "menus/PanelFolds.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace quorrel {

void PanelFolds::SetChildrenScale(engine::SceneObject* panel, engine::Vec3 scale) {
    if (!panel) return;
    for (auto& child : panel->Children()) child->Scale = scale;
}

void PanelFolds::ScaleChildren(engine::SceneObject* panel, engine::Vec3 to, float duration, float delay,
                               engine::Ease ease, const std::function<void()>& onEach) {
    if (!panel) return;
    const auto children = panel->Children();
    for (auto& child : children) {
        auto tween = engine::Tweens::ScaleTo(child.get(), to, duration).Delay(delay).SetEase(ease);
        // Runs once per child, not once per panel: a callback must bear repeated calls, and a
        // panel without children never calls it.
        if (onEach) tween.OnComplete(onEach);
    }
}

void PanelFolds::OpenOverlay(engine::SceneObject* under, engine::SceneObject* overlay,
                             const std::function<void()>& opened) {
    if (overlay) {
        overlay->SetActive(true);
        overlay->Scale = Gone;
    }
    ScaleChildren(under, Flat, 0.5f, 0.5f, engine::Ease::InOutBack);
    if (!overlay) return;
    // Folded before the overlay starts to grow, so it grows empty and its contents unfold only
    // afterwards.
    SetChildrenScale(overlay, Flat);
    engine::Ref<engine::SceneObject> target(overlay);
    // The 1.0 s delay is the fold's 0.5 s wait plus its 0.5 s run. The handle is looked up on
    // completion; if the overlay is gone by then, ScaleChildren returns and `opened` is not
    // called.
    engine::Tweens::ScaleTo(overlay, Whole, 0.25f).Delay(1.0f).OnComplete([target, opened] {
        ScaleChildren(target.Get(), Whole, 0.5f, 0, engine::Ease::OutBounce, opened);
    });
}

void PanelFolds::CloseOverlay(engine::SceneObject* overlay, engine::SceneObject* under,
                              const std::function<void()>& closed) {
    engine::Ref<engine::SceneObject> target(overlay);
    ScaleChildren(overlay, Flat, 0.5f, 0.25f, engine::Ease::InOutBack,
                  [target] { engine::Tweens::ScaleTo(target.Get(), Gone, 0.25f); });
    // Flattened before activation, so the children do not show at an old scale before they unfold.
    SetChildrenScale(under, Flat);
    if (under) under->SetActive(true);
    // Starts as the overlay's shrink ends: 0.25 + 0.5 + 0.25 = 1.0 s.
    ScaleChildren(under, Whole, 0.5f, 1.0f, engine::Ease::OutBounce, closed);
}

} // namespace quorrel

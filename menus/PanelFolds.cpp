// The children are copied before tweening: a completion callback may reparent or add objects.
#include "menus/PanelFolds.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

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
        if (onEach) tween.OnComplete(onEach);
    }
}

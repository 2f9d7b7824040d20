// Collecting layout children and placing one of them from the container's top-left corner.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

void LayoutGroup::ApplyLayout() {
    CollectLayoutChildren();
    Arrange();
}

void LayoutGroup::CollectLayoutChildren() {
    layoutChildren.clear();
    for (auto& child : Owner()->Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) layoutChildren.push_back(child.get());
}

void LayoutGroup::PlaceChildAlongAxis(SceneObject* child, Axis axis, float pos, float size) {
    // Anchored at the container's top-left corner, so positions count from there whatever the
    // container's size; y grows downwards on screen, hence the minus.
    if (axis == Axis::Horizontal) {
        child->AnchorMin.x = child->AnchorMax.x = 0;
        child->Size.x = size;
        child->Offset.x = pos + size * child->Pivot.x;
    } else {
        child->AnchorMin.y = child->AnchorMax.y = 1;
        child->Size.y = size;
        child->Offset.y = -(pos + size * (1 - child->Pivot.y));
    }
}

Vec2 LayoutGroup::ContainerSize() const {
    Rect r = Owner()->LocalRect();
    return {r.w, r.h};
}

} // namespace engine

// A container that places its children: a padding, and the layout children (its active direct
// children, in hierarchy order), collected afresh at the start of every layout pass. Placement is
// given per axis as a position and a size measured from the container's left edge to the right
// (x) and from its top edge downwards (y), as rows read on screen.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class SceneObject;

struct Insets {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

class LayoutGroup : public Component, public LayoutElement {
public:
    enum class Axis { Horizontal, Vertical };

    Insets Padding;

    // The world's layout pass: collects the layout children, then arranges them.
    void ApplyLayout() override;

protected:
    void CollectLayoutChildren();
    virtual void Arrange() = 0;

    // Sets the child's size on one axis and places its edge `pos` pixels from the container's
    // left (Horizontal) or top (Vertical) edge. The child's pivot, scale and rotation are kept.
    static void PlaceChildAlongAxis(SceneObject* child, Axis axis, float pos, float size);
    // The container's own width and height, unscaled.
    Vec2 ContainerSize() const;

    // Only valid during a pass: objects are never removed while the pass runs.
    std::vector<SceneObject*> layoutChildren;
};

} // namespace engine

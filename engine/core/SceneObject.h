// A node of the scene: name, tag, active flag, parent and ordered children, a rectangle transform
// and the components that give it behaviour. Objects are owned by their parent (roots by the world)
// and destroyed at the end of a frame, never while a list of them is being walked.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class World;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity
    std::string Name;
    std::string Tag;

    // --- rectangle transform. The rectangle is placed inside the parent's rectangle (the screen for
    // a root): with AnchorMin == AnchorMax the pivot sits at that anchor point plus Offset and the
    // rectangle has Size; with stretched anchors the rectangle spans the anchored region plus Size
    // (Size acts as growth), and the pivot sits at its pivot point plus Offset. Pixels, origin bottom left.
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Offset{0, 0};
    Vec2 Size{100, 100};
    Vec2 Pivot{0.5f, 0.5f};
    Vec3 Scale{1, 1, 1};
    float Rotation = 0; // degrees, counter-clockwise on screen

    // Convenience for set-ups: anchor to the parent's full rectangle with insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Convenience: anchor at one point of the parent (0..1 each axis) with a size and offset.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});

    // The rectangle in the parent's space (unscaled): origin at the parent's bottom-left corner.
    Rect LocalRect() const;
    // Maps this object's own space (origin at its rectangle's bottom-left corner) to the screen.
    Affine ToScreen() const;
    // The four corners on screen after every scale and rotation up the chain (bl, br, tr, tl).
    std::array<Vec2, 4> ScreenCorners() const;
    // The bounding box of the corners.
    Rect ScreenRect() const;
    // The pivot's position on screen; setting it moves Offset.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 screen);
    // Whether a screen point falls inside the transformed rectangle (false when collapsed to zero).
    bool ContainsScreenPoint(Vec2 screen) const;

    // --- activity
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy
    SceneObject* Parent() const { return parent; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t i) const { return i < children.size() ? children[i].get() : nullptr; }
    SceneObject* AddChild(std::string name);
    // A direct child by name, or by a path of names ("A/B/C") below this object.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first) with this name.
    SceneObject* FindDescendant(std::string_view name) const;
    std::string Path() const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const; // this object first, then descendants depth first
    template <class T>
    T* GetComponentInParent() const;   // this object first, then ancestors
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    // --- life
    bool IsDestroyed() const { return destroyed; }
    // Destroy has been asked for (it happens at the end of the frame), on this object or above it.
    bool DestroyRequested() const;
    std::shared_ptr<SceneObject> Self() { return shared_from_this(); }
    Ref<SceneObject> Handle() { return Ref<SceneObject>(shared_from_this()); }

private:
    friend class World;
    void Attach(std::shared_ptr<Component> c);
    Rect ParentRect() const;
    void MarkDestroyed();

    bool activeSelf = true;
    bool destroyed = false;
    bool destroyRequested = false;
    SceneObject* parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
};

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children)
        if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace engine

// Scene object geometry, activity and hierarchy.
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name) : Name(std::move(name)) {}
SceneObject::~SceneObject() = default;

// The margins are distances inward from the parent's edges. With anchors at both ends, Size is
// added to the parent's size: in a parent 800 wide, left 10 and right 30 give Size.x -40 and
// Offset.x -10, so the width is 760 and the left edge lies at 400 - 10 - 380 = 10.
void SceneObject::Stretch(float left, float bottom, float right, float top) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 0.5f};
    Size = {-(left + right), -(bottom + top)};
    Offset = {(left - right) / 2, (bottom - top) / 2};
}

// With both anchors on one point the parent's size adds nothing, so Size is the object's actual
// size. Pivot is left as it was.
void SceneObject::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    AnchorMin = AnchorMax = anchor;
    Size = size;
    Offset = offset;
}

Rect SceneObject::ParentRect() const {
    if (parent) {
        Rect r = parent->LocalRect();
        // The origin is zero because children are placed from the parent's own lower left corner,
        // wherever the parent itself lies.
        return {0, 0, r.w, r.h};
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect SceneObject::LocalRect() const {
    Rect pr = ParentRect();
    Vec2 span{(AnchorMax.x - AnchorMin.x) * pr.w + Size.x, (AnchorMax.y - AnchorMin.y) * pr.h + Size.y};
    Vec2 ref{pr.w * (AnchorMin.x + (AnchorMax.x - AnchorMin.x) * Pivot.x),
             pr.h * (AnchorMin.y + (AnchorMax.y - AnchorMin.y) * Pivot.y)};
    Vec2 pivotPos = ref + Offset;
    return {pivotPos.x - span.x * Pivot.x, pivotPos.y - span.y * Pivot.y, span.x, span.y};
}

Affine SceneObject::ToScreen() const {
    Rect r = LocalRect();
    Vec2 pivotLocal{Pivot.x * r.w, Pivot.y * r.h};
    Vec2 pivotInParent{r.x + pivotLocal.x, r.y + pivotLocal.y};
    // The pivot is moved to the origin first so that scaling and turning leave it in place, then
    // it is put where it belongs in the parent. Another order would make the object swing around
    // its corner.
    Affine m = Affine::Translate({-pivotLocal.x, -pivotLocal.y})
                   .Then(Affine::ScaleRotate(Scale.x, Scale.y, Rotation))
                   .Then(Affine::Translate(pivotInParent));
    return parent ? m.Then(parent->ToScreen()) : m;
}

std::array<Vec2, 4> SceneObject::ScreenCorners() const {
    Rect r = LocalRect();
    Affine m = ToScreen();
    return {m.Apply({0, 0}), m.Apply({r.w, 0}), m.Apply({r.w, r.h}), m.Apply({0, r.h})};
}

// The upright box around the four corners; for a turned object it is larger than the object
// itself.
Rect SceneObject::ScreenRect() const {
    auto c = ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SceneObject::WorldPosition() const {
    Rect r = LocalRect();
    return ToScreen().Apply({Pivot.x * r.w, Pivot.y * r.h});
}

void SceneObject::SetWorldPosition(Vec2 screen) {
    Rect r = LocalRect();
    Vec2 current{r.x + Pivot.x * r.w, r.y + Pivot.y * r.h};
    Vec2 desired = screen;
    if (parent) {
        Affine inv;
        if (!parent->ToScreen().Invert(inv)) return; // a collapsed parent has no inside to move in
        desired = inv.Apply(screen);
    }
    // Offset moves the pivot one for one in the parent's space, so the difference can simply be
    // added. Under a parent scaled by 2, a move of 10 pixels on screen changes Offset by 5.
    Offset = Offset + (desired - current);
}

// The point is taken back into the object's own space, so a turned object is tested by its real
// outline and not by its ScreenRect. One scaled to zero contains nothing.
bool SceneObject::ContainsScreenPoint(Vec2 screen) const {
    Affine inv;
    if (!ToScreen().Invert(inv)) return false;
    Rect r = LocalRect();
    Vec2 p = inv.Apply(screen);
    return p.x >= 0 && p.x <= r.w && p.y >= 0 && p.y <= r.h;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    // Must be read before the flag changes, as the world is told the state from before.
    bool was = ActiveInHierarchy();
    activeSelf = active;
    World::Get().OnActivityChanged(this, was);
}

SceneObject* SceneObject::AddChild(std::string name) {
    auto child = std::make_shared<SceneObject>(std::move(name));
    child->parent = this;
    children.push_back(child);
    return child.get();
}

// Each part takes the first living child of that name and does not go back: with two children "A",
// "A/B" looks only in the first. An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->children)
            if (c->Name == part && !c->destroyed) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// Goes depth first, so a match deep under an earlier child wins over a direct child further along.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (auto& c : children) {
        if (c->destroyed) continue;
        if (c->Name == name) return c.get();
        if (auto* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + Name : Name;
}

std::size_t SceneObject::SiblingIndex() const {
    if (!parent) return 0;
    for (std::size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return i;
    return 0;
}

// The index counts positions after the object has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. An index past the end puts it last.
void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent) return;
    auto& sib = parent->children;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    auto self = *it;
    sib.erase(it);
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(std::min(index, sib.size())), self);
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
    c->owner = this;
    Component* raw = c.get();
    components.push_back(std::move(c));
    World::Get().OnAttached(raw);
}

bool SceneObject::DestroyRequested() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (o->destroyRequested || o->destroyed) return true;
    return false;
}

// Marks the whole subtree and frees nothing, so a Ref to a descendant can read as null while the
// object is still in memory.
void SceneObject::MarkDestroyed() {
    destroyed = true;
    for (auto& c : children) c->MarkDestroyed();
}

} // namespace engine

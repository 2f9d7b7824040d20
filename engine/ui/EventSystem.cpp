// Hit testing and click delivery.
#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// Turns pointer presses and releases into clicks. A press hit-tests the point, climbs from the hit
// object to the nearest click handler and stores that object under the pointer's number. The
// release repeats the search and calls the handler only if it reaches the same object. The press
// is used up either way, so it yields at most one click.
bool IsTarget(SceneObject* o) {
    for (auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->RaycastTarget) return true;
    return false;
}

// The nearest click handler on the object or its ancestors, with its object.
std::pair<SceneObject*, ClickHandler*> HandlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = dynamic_cast<ClickHandler*>(c.get())) return {o, h};
    return {nullptr, nullptr};
}

} // namespace

SceneObject* EventSystem::HitTest(Vec2 screen) {
    SceneObject* top = nullptr;
    World::Get().Walk([&](SceneObject* o) {
        // Each match overwrites the one before, so the object visited last wins; stopping at the
        // first match would return the lowest one.
        if (o->ActiveInHierarchy() && IsTarget(o) && o->ContainsScreenPoint(screen)) top = o;
    });
    return top;
}

void EventSystem::Forget(int pointer) {
    std::erase_if(presses, [&](const Press& p) { return p.Pointer == pointer; });
}

void EventSystem::PointerDown(Vec2 screen, int pointer) {
    Forget(pointer); // its release was lost (the window lost the touch): this press starts over
    Press press{pointer, nullptr};
    if (SceneObject* hit = HitTest(screen)) {
        if (auto [owner, handler] = HandlerFor(hit); owner) {
            press.Handler = Ref<SceneObject>(owner);
            if (owner->GetComponent<Button>()) selected = Ref<SceneObject>(owner);
        }
    }
    presses.push_back(press);
}

void EventSystem::PointerUp(Vec2 screen, int pointer) {
    auto it = std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.Pointer == pointer; });
    if (it == presses.end()) return;
    // Read before the erase, which invalidates `it`. Null when the press met no handler or the
    // object has since been destroyed.
    SceneObject* pressed = it->Handler.Get();
    presses.erase(it);
    if (!pressed) return;
    SceneObject* hit = HitTest(screen);
    if (!hit) return;
    auto [owner, handler] = HandlerFor(hit);
    // Owners are compared, not hit objects: pressing one child and releasing on another still
    // clicks when both lead to the same handler.
    if (owner != pressed || !handler) return;
    PointerEvent ev{screen, Ref<SceneObject>(hit)};
    try {
        handler->OnClick(ev);
    } catch (const std::exception& e) {
        Log::Error("A click on " + owner->Name + " failed: " + e.what());
    }
}

void EventSystem::PointerCancel(int pointer) { Forget(pointer); }

void EventSystem::Reset() {
    selected = nullptr;
    presses.clear();
}

void Button::OnClick(const PointerEvent&) {
    if (Interactable && Clicked) Clicked();
}

} // namespace engine

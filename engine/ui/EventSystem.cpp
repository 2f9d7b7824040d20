// Hit testing and click delivery.
#include "engine/ui/EventSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <exception>

namespace engine {

namespace {

// Turns a pointer press and release into a click. Both ends run HitTest and climb to the nearest
// handler; PointerDown stores that handler's object, and PointerUp calls OnClick if it reaches the
// same one. The state is static and held by reference handles, so an object destroyed in between
// cancels the click.
bool IsTarget(SceneObject* o) {
    for (auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->RaycastTarget) return true;
    return false;
}

// The nearest click handler on the object or its ancestors, with its object.
std::pair<SceneObject*, ClickHandler*> HandlerFor(SceneObject* hit) {
    // Interactable is not checked here, so a disabled button still absorbs the click instead of
    // passing it to an ancestor.
    for (SceneObject* o = hit; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = dynamic_cast<ClickHandler*>(c.get())) return {o, h};
    return {nullptr, nullptr};
}

} // namespace

SceneObject* EventSystem::HitTest(Vec2 screen) {
    SceneObject* top = nullptr;
    World::Get().Walk([&](SceneObject* o) {
        // No early exit: a later match in walk order replaces an earlier one.
        if (o->ActiveInHierarchy() && IsTarget(o) && o->ContainsScreenPoint(screen)) top = o;
    });
    return top;
}

void EventSystem::PointerDown(Vec2 screen) {
    pressing = true;
    pressedHandler = nullptr;
    SceneObject* hit = HitTest(screen);
    if (!hit) return;
    auto [owner, handler] = HandlerFor(hit);
    if (!owner) return;
    pressedHandler = Ref<SceneObject>(owner);
    // Set on press, without waiting for a release; pressing elsewhere keeps the old selection.
    if (owner->GetComponent<Button>()) selected = Ref<SceneObject>(owner);
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!pressing) return;
    pressing = false;
    SceneObject* pressed = pressedHandler.Get();
    pressedHandler = nullptr;
    if (!pressed) return;
    SceneObject* hit = HitTest(screen);
    if (!hit) return;
    auto [owner, handler] = HandlerFor(hit);
    // Pressing a button's label and releasing on its background still counts, as both resolve to
    // the button.
    if (owner != pressed || !handler) return;
    PointerEvent ev{screen, Ref<SceneObject>(hit)};
    try {
        handler->OnClick(ev);
    } catch (const std::exception& e) {
        Log::Error("A click on " + owner->Name + " failed: " + e.what());
    }
}

void EventSystem::Reset() {
    selected = nullptr;
    pressedHandler = nullptr;
    pressing = false;
}

void Button::OnClick(const PointerEvent&) {
    if (Interactable && Clicked) Clicked();
}

} // namespace engine

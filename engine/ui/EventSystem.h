// Pointer input to clicks: hit testing finds the topmost active raycast target under the pointer;
// a press and a release on the same handler make a click, delivered to the nearest click handler
// on the hit object or its ancestors. Every pointer (the mouse, each finger) presses and releases
// on its own, so two thumbs on two tiles make two clicks. Remembers the last button pressed
// ("selected").
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

struct PointerEvent {
    Vec2 Position;
    Ref<SceneObject> Hit; // the object actually under the pointer
};

class EventSystem {
public:
    // The topmost active raycast target holding this screen point, or nullptr.
    static SceneObject* HitTest(Vec2 screen);
    // `pointer` tells the pointers apart (0: the mouse; a finger's own number otherwise). A press
    // of a pointer already down starts over; a release of a pointer not down is ignored.
    static void PointerDown(Vec2 screen, int pointer = 0);
    static void PointerUp(Vec2 screen, int pointer = 0);
    // The pointer left without a release (the browser took the touch over): no click.
    static void PointerCancel(int pointer);
    // Pointers now down (tests).
    static int PointersDown() { return static_cast<int>(S().presses.size()); }
    // The last button pressed, or nullptr (also when it has been destroyed).
    static SceneObject* Selected() { return S().selected.Get(); }
    static void SetSelected(SceneObject* o) { S().selected = Ref<SceneObject>(o); }

private:
    struct Press {
        int Pointer;
        Ref<SceneObject> Handler; // null: pressed where no handler is
    };
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        Ref<SceneObject> selected;
        std::vector<Press> presses; // a few at most: one per finger down
    };
    static State& S();
    static void Forget(int pointer);
};

} // namespace engine

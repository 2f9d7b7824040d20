// Pointer input to clicks: hit testing finds the topmost active raycast target under the pointer;
// a press and a release on the same handler make a click, delivered to the nearest click handler
// on the hit object or its ancestors. Remembers the last button pressed ("selected").
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct PointerEvent {
    Vec2 Position;
    Ref<SceneObject> Hit; // the object actually under the pointer
};

class EventSystem {
public:
    // The topmost active raycast target holding this screen point, or nullptr.
    static SceneObject* HitTest(Vec2 screen);
    static void PointerDown(Vec2 screen);
    static void PointerUp(Vec2 screen);
    // The last button pressed, or nullptr (also when it has been destroyed).
    static SceneObject* Selected() { return selected.Get(); }
    static void SetSelected(SceneObject* o) { selected = Ref<SceneObject>(o); }
    static void Reset();

private:
    inline static Ref<SceneObject> selected;
    inline static Ref<SceneObject> pressedHandler;
    inline static bool pressing = false;
};

} // namespace engine

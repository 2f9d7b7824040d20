// Behaviour attached to a scene object. The world calls the lifecycle hooks: Awake when the scene
// has been built (or when the object first becomes active), OnEnable/OnDisable as the object's
// activity changes, Start before the component's first Update, Update once per frame,
// OnApplicationPause when the app goes to the background or comes back, OnDestroy at the end.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace engine {

class SceneObject;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject* Owner() const { return owner; }
    bool IsDestroyed() const { return destroyed; }
    std::shared_ptr<Component> Self() { return shared_from_this(); }

    // Starts a step-wise routine on this component: it runs at once up to its first wait and is
    // resumed by the frame loop; it ends with the component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls `action` after `firstDelay` seconds and then every `interval` seconds, until stopped
    // or the component dies.
    RoutineId StartRepeating(std::function<void()> action, float firstDelay, float interval);

private:
    friend class World;
    friend class SceneObject;
    SceneObject* owner = nullptr;
    bool destroyed = false;
    bool awoken = false;
    bool enabledNow = false; // OnEnable has run without a matching OnDisable
    bool started = false;
};

// Implemented by components that take clicks: the event system hands a click to the nearest
// handler on the hit object or its ancestors.
struct PointerEvent;
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnClick(const PointerEvent& event) = 0;
};

// Implemented by components that place their children; the world's layout pass calls them
// every frame, parents before children.
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    virtual void ApplyLayout() = 0;
};

} // namespace engine

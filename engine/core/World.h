// The loaded scene and the objects kept across scene loads, the registry of scenes by build
// index, and the lifecycle bookkeeping (awake, start, destroy at the end of the frame).
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;

struct SceneInfo {
    int Index = -1;
    std::string Name;
    std::function<void(World&)> Build; // creates the scene's objects
};

class World {
public:
    // The current runtime's world (see Runtime).
    static World& Get();

    // --- scenes by build index
    void RegisterScene(int index, std::string name, std::function<void(World&)> build);
    bool HasScene(int index) const;
    const SceneInfo* Scene(int index) const;
    // Asks for a scene to replace the current one; it happens at the end of the frame.
    void LoadScene(int index);
    std::optional<int> PendingLoad() const { return pendingLoad; }
    int ActiveSceneIndex() const { return activeIndex; }
    std::string ActiveSceneName() const;
    // Replaces the current scene now. Only the frame loop (at its safe point) and tests call this.
    void LoadSceneNow(int index);

    // --- objects
    // A new root object of the loaded scene.
    SceneObject* CreateRoot(std::string name);
    // Moves a root object out of the scene so it survives later loads.
    void KeepAcrossLoads(SceneObject* root);
    bool IsKept(const SceneObject* root) const;
    // Marks an object (and everything below it) for destruction at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Roots in draw order: the loaded scene's, then the kept ones (drawn on top).
    std::vector<SceneObject*> Roots() const;

    // --- finding (active objects only, scene and kept objects)
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    SceneObject* FindByName(const std::string& name) const;
    template <class T>
    T* FindComponent() const {
        T* found = nullptr;
        Walk([&](SceneObject* o) {
            if (!found && o->ActiveInHierarchy()) found = o->GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        Walk([&](SceneObject* o) {
            if (!o->ActiveInHierarchy()) return;
            for (auto& c : o->Components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        });
        return out;
    }
    // Every object, depth first in draw order.
    void Walk(const std::function<void(SceneObject*)>& visit) const;

    // --- lifecycle, driven by the frame loop
    void RunStarts();          // Start of components that have not started yet
    void RunUpdates();         // Update of every active component
    void RunLayout();          // layout pass, parents before children
    void FlushDestroyed();     // removes what was destroyed during the frame
    void ApplyPendingLoad();   // the safe point for scene loads
    void SendApplicationPause(bool paused);

    RoutineScheduler& Routines() { return routines; }

    // Ends everything (tests, shutdown): destroys the scene and the kept objects.
    void Clear();
    // Tests: forget registered scenes too.
    void ResetForTests();

    // Called by SceneObject and Component.
    void OnAttached(Component* c);
    void OnActivityChanged(SceneObject* o, bool wasActive);
    bool Building() const { return building; }

private:
    friend class Runtime; // the one owner of the world
    World() = default;
    void Activate(SceneObject* o);
    void Deactivate(SceneObject* o);
    void DestroyNow(SceneObject* o);
    void AwakeTree(SceneObject* o);
    // The passes that run every frame over every active component (WorldPasses.cpp). That file
    // catches nothing, so in the browser its calls go straight to the components instead of each
    // through JavaScript, as calls in a file that catches do there; `at` is the component being
    // called, so the one catch around a pass (World.cpp) can say which failed and go on after it.
    static void CollectActive(SceneObject* o, std::vector<std::shared_ptr<Component>>& out);
    static void UpdateFrom(const std::vector<std::shared_ptr<Component>>& all, std::size_t& at);
    static void LayoutFrom(const std::vector<std::shared_ptr<Component>>& all, std::size_t& at);

    std::map<int, SceneInfo> scenes;
    std::vector<std::shared_ptr<SceneObject>> sceneRoots;
    std::vector<std::shared_ptr<SceneObject>> keptRoots;
    std::vector<std::weak_ptr<Component>> toStart;
    std::vector<std::weak_ptr<SceneObject>> doomedObjects;
    std::vector<std::weak_ptr<Component>> doomedComponents;
    std::optional<int> pendingLoad;
    int activeIndex = -1;
    bool building = false;
    RoutineScheduler routines;
};

} // namespace engine

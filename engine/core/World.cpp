// The world: scene loading at the frame's safe point and the component lifecycle.
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// Lifecycle hooks are the game's code: an error in one is logged and the frame goes on.
template <class F>
void Guarded(const char* hook, Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // A component without an owner is reported as "?", so building the message never
        // dereferences null.
        Log::Error(std::string(hook) + " failed on " + (c->Owner() ? c->Owner()->Name : "?") + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " failed on " + (c->Owner() ? c->Owner()->Name : "?"));
    }
}

// A pass over every component: `pass(at)` runs from `at` to the end; when a component's hook
// throws, it is logged and the pass goes on after it (one guarded call a pass, not a component).
template <class Pass>
void GuardedPass(const char* hook, const std::vector<std::shared_ptr<Component>>& all, Pass&& pass) {
    // The pass advances `at` through the reference, so after a throw it still indexes the
    // component that failed. With five components and a throw at index 2, the error is logged, the
    // increment moves to 3, and the pass resumes there for 3 and 4.
    for (std::size_t at = 0; at < all.size(); ++at) {
        try {
            pass(at);
            // A normal return means the pass has walked to the end of the list, so there is
            // nothing to resume.
            return;
        } catch (const std::exception& e) {
            Component* c = all[at].get();
            Log::Error(std::string(hook) + " failed on " + (c->Owner() ? c->Owner()->Name : "?") + ": " + e.what());
        } catch (...) {
            Component* c = all[at].get();
            Log::Error(std::string(hook) + " failed on " + (c->Owner() ? c->Owner()->Name : "?"));
        }
    }
}

// A destroyed object hides its whole subtree, while inactive ones are still visited. Children that
// `visit(o)` adds to `o` are walked too, because the list is copied only afterwards.
void WalkTree(SceneObject* o, const std::function<void(SceneObject*)>& visit) {
    if (o->IsDestroyed()) return;
    visit(o);
    // Copy: a visitor may add children.
    auto kids = o->Children();
    for (auto& ch : kids) WalkTree(ch.get(), visit);
}

} // namespace

World& World::Get() { return Runtime::Current().world; }

void World::RegisterScene(int index, std::string name, std::function<void(World&)> build) {
    // Registering an index again replaces the earlier scene.
    scenes[index] = SceneInfo{index, std::move(name), std::move(build)};
}

bool World::HasScene(int index) const { return scenes.count(index) != 0; }

const SceneInfo* World::Scene(int index) const {
    auto it = scenes.find(index);
    return it == scenes.end() ? nullptr : &it->second;
}

// Only the latest request counts: a second call before ApplyPendingLoad overwrites the first.
void World::LoadScene(int index) { pendingLoad = index; }

std::string World::ActiveSceneName() const {
    auto* s = Scene(activeIndex);
    return s ? s->Name : std::string{};
}

void World::ApplyPendingLoad() {
    if (!pendingLoad) return;
    int index = *pendingLoad;
    // Cleared before loading, so a LoadScene made by a builder or a hook during the load survives
    // as the next request.
    pendingLoad.reset();
    LoadSceneNow(index);
}

void World::LoadSceneNow(int index) {
    // Looked up before anything is torn down, so an unknown index leaves the current scene
    // untouched.
    auto* info = Scene(index);
    if (!info) {
        Log::Error("There is no scene " + std::to_string(index) + "; the current scene stays");
        return;
    }
    // DestroyNow erases each root from `sceneRoots`, so the loop needs its own copy of the list.
    auto old = sceneRoots;
    for (auto& r : old) DestroyNow(r.get());
    sceneRoots.clear();
    // The queue is filtered rather than emptied because components on kept objects may still be
    // waiting for Start. RunStarts skips destroyed entries that remain.
    toStart.erase(std::remove_if(toStart.begin(), toStart.end(), [](auto& w) { return w.expired(); }),
                  toStart.end());
    activeIndex = index;
    // While this is set, OnAttached and OnActivityChanged do nothing, so the builder can add
    // components and toggle objects in any order without a hook seeing a half-built scene.
    building = true;
    std::size_t firstNew = sceneRoots.size();
    try {
        // If this throws a std::exception, the objects made up to then stay and go through the
        // passes below.
        info->Build(*this);
    } catch (const std::exception& e) {
        Log::Error("Building scene " + info->Name + " failed: " + e.what());
    }
    building = false;
    // Awake every component of the new scene before any OnEnable and Start.
    std::vector<std::shared_ptr<Component>> all;
    // Collected once, before any hook runs, and held by shared pointers so that a hook cannot free
    // an entry mid-loop. Components under inactive objects are left out; Activate wakes them
    // later.
    for (std::size_t i = firstNew; i < sceneRoots.size(); ++i) CollectActive(sceneRoots[i].get(), all);
    for (auto& c : all)
        if (!c->awoken && !c->destroyed) {
            // Set before the hook, so that an Awake which switches objects on or off cannot lead
            // Activate to wake the same component again.
            c->awoken = true;
            Guarded("Awake", c.get(), [&] { c->Awake(); });
        }
    // An Awake may have switched an object off, or caused a component to be enabled through
    // Activate already; both cases are passed over here.
    for (auto& c : all)
        if (!c->destroyed && !c->enabledNow && c->Owner()->ActiveInHierarchy()) {
            c->enabledNow = true;
            Guarded("OnEnable", c.get(), [&] { c->OnEnable(); });
        }
    // Start is only queued here; RunStarts runs it and drops entries whose object is inactive by
    // then, which Activate queues again.
    for (auto& c : all)
        if (!c->destroyed) toStart.push_back(c);
}

SceneObject* World::CreateRoot(std::string name) {
    auto o = std::make_shared<SceneObject>(std::move(name));
    sceneRoots.push_back(o);
    return o.get();
}

void World::KeepAcrossLoads(SceneObject* root) {
    if (!root || root->Parent()) return; // only whole roots can be kept
    auto it = std::find_if(sceneRoots.begin(), sceneRoots.end(), [&](auto& r) { return r.get() == root; });
    if (it == sceneRoots.end()) return;
    // Copied to the kept list before the erase, so the object always has an owner.
    keptRoots.push_back(*it);
    sceneRoots.erase(it);
}

bool World::IsKept(const SceneObject* root) const {
    return std::any_of(keptRoots.begin(), keptRoots.end(), [&](auto& r) { return r.get() == root; });
}

void World::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Only the request is recorded here; the hooks run in FlushDestroyed. Asking twice is
    // harmless, since the second entry finds the object destroyed or gone.
    object->destroyRequested = true;
    doomedObjects.push_back(object->Self());
}

void World::Destroy(Component* component) {
    if (component && !component->IsDestroyed()) doomedComponents.push_back(component->Self());
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : sceneRoots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    for (auto& r : keptRoots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

void World::Walk(const std::function<void(SceneObject*)>& visit) const {
    for (auto* r : Roots()) WalkTree(r, visit);
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    Walk([&](SceneObject* o) {
        // Walk cannot be stopped early, so `!found` keeps the first match in draw order; the
        // loaded scene's objects therefore win over kept ones.
        if (!found && o->Tag == tag && o->ActiveInHierarchy()) found = o;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    Walk([&](SceneObject* o) {
        if (o->Tag == tag && o->ActiveInHierarchy()) out.push_back(o);
    });
    return out;
}

SceneObject* World::FindByName(const std::string& name) const {
    SceneObject* found = nullptr;
    Walk([&](SceneObject* o) {
        if (!found && o->Name == name && o->ActiveInHierarchy()) found = o;
    });
    return found;
}

// Outside a scene build, Awake and OnEnable run inside this call, while Start waits for the next
// RunStarts.
void World::OnAttached(Component* c) {
    if (building) return; // the scene's own pass wakes it
    SceneObject* o = c->Owner();
    if (!o->ActiveInHierarchy()) return; // woken when the object first becomes active
    c->awoken = true;
    Guarded("Awake", c, [&] { c->Awake(); });
    // Awake may have switched the object off; OnEnable and Start are then left to Activate.
    if (c->destroyed || !o->ActiveInHierarchy()) return;
    c->enabledNow = true;
    Guarded("OnEnable", c, [&] { c->OnEnable(); });
    toStart.push_back(c->Self());
}

void World::OnActivityChanged(SceneObject* o, bool wasActive) {
    if (building) return;
    // Activity in the whole hierarchy is compared, not the object's own flag. Switching on a child
    // of an inactive parent gives false before and after, so no hook runs.
    bool now = o->ActiveInHierarchy();
    if (now == wasActive) return;
    if (now) Activate(o);
    else Deactivate(o);
}

// Serves both the first activation, which includes Awake, and later ones, which only repeat
// OnEnable. Each component is woken and enabled before the next one is looked at, unlike the
// separate passes of a scene load.
void World::Activate(SceneObject* o) {
    std::vector<std::shared_ptr<Component>> all;
    CollectActive(o, all);
    for (auto& c : all) {
        // A hook of an earlier component may have destroyed this one or switched its object off
        // since the list was made.
        if (c->destroyed || !c->Owner()->ActiveInHierarchy()) continue;
        if (!c->awoken) {
            c->awoken = true;
            Guarded("Awake", c.get(), [&] { c->Awake(); });
        }
        if (!c->enabledNow && !c->destroyed && c->Owner()->ActiveInHierarchy()) {
            c->enabledNow = true;
            Guarded("OnEnable", c.get(), [&] { c->OnEnable(); });
        }
        // A component can be queued more than once; RunStarts checks `started`, so Start still
        // runs once.
        if (!c->started) toStart.push_back(c);
    }
}

void World::Deactivate(SceneObject* o) {
    std::vector<std::shared_ptr<Component>> all;
    // Everything below that was active a moment ago: the subtree under o with active flags set.
    std::function<void(SceneObject*)> collect = [&](SceneObject* n) {
        // The flag of `o` is not tested because it may be the very one just switched off. Children
        // with their own flag off were already inactive, so their subtrees are skipped.
        if (n != o && !n->ActiveSelf()) return;
        for (auto& c : n->Components()) all.push_back(c);
        for (auto& ch : n->Children()) collect(ch.get());
    };
    collect(o);
    for (auto& c : all)
        if (c->enabledNow && !c->destroyed) {
            // Cleared before the hook, so a nested deactivation does not call OnDisable a second
            // time.
            c->enabledNow = false;
            Guarded("OnDisable", c.get(), [&] { c->OnDisable(); });
        }
}

// Ends a whole subtree at once: hooks first, then the destroyed marks, then unlinking from the
// parent or the root lists. It changes those lists, so a caller looping over one must loop over a
// copy.
void World::DestroyNow(SceneObject* o) {
    if (o->IsDestroyed()) return;
    std::vector<std::shared_ptr<Component>> all;
    // Inactive objects are collected too, since their components may have been awake earlier and
    // still need OnDestroy.
    std::function<void(SceneObject*)> collect = [&](SceneObject* n) {
        for (auto& c : n->Components()) all.push_back(c);
        for (auto& ch : n->Children()) collect(ch.get());
    };
    collect(o);
    for (auto& c : all) {
        if (c->destroyed) continue;
        if (c->enabledNow) {
            c->enabledNow = false;
            Guarded("OnDisable", c.get(), [&] { c->OnDisable(); });
        }
        // OnDestroy is paired with Awake: a component that was never woken gets neither.
        if (c->awoken) Guarded("OnDestroy", c.get(), [&] { c->OnDestroy(); });
        c->destroyed = true;
        // Comes after both hooks, so routines they start for this component are stopped as well.
        routines.StopAll(c.get());
    }
    o->MarkDestroyed();
    auto self = o->Self(); // keep alive until unlinked
    if (SceneObject* p = o->Parent()) {
        auto& sib = p->children;
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == o; }), sib.end());
    } else {
        std::erase_if(sceneRoots, [&](auto& r) { return r.get() == o; });
        std::erase_if(keptRoots, [&](auto& r) { return r.get() == o; });
    }
}

void World::FlushDestroyed() {
    // Hooks may ask for further destruction, so rounds repeat until both lists are empty. Each
    // list is moved to a local first, which keeps new requests from disturbing the loop.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        auto objs = std::move(doomedObjects);
        doomedObjects.clear();
        for (auto& w : objs)
            if (auto o = w.lock()) DestroyNow(o.get());
        auto comps = std::move(doomedComponents);
        doomedComponents.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            // Objects go first in a round, so a component that was doomed along with its object is
            // already destroyed here and its hooks do not run twice.
            if (!c || c->destroyed) continue;
            if (c->enabledNow) {
                c->enabledNow = false;
                Guarded("OnDisable", c.get(), [&] { c->OnDisable(); });
            }
            if (c->awoken) Guarded("OnDestroy", c.get(), [&] { c->OnDestroy(); });
            c->destroyed = true;
            routines.StopAll(c.get());
            if (auto* o = c->Owner())
                std::erase_if(o->components, [&](auto& x) { return x.get() == c.get(); });
        }
    }
}

void World::RunStarts() {
    // A Start may add components, which queue themselves in `toStart`; they are started in a
    // further round of this same call.
    while (!toStart.empty()) {
        auto batch = std::move(toStart);
        toStart.clear();
        for (auto& w : batch) {
            auto c = w.lock();
            if (!c || c->destroyed || c->started) continue;
            if (!c->Owner()->ActiveInHierarchy()) continue; // started when it becomes active
            // Set before the hook, so a Start that throws is not retried and the component still
            // receives updates.
            c->started = true;
            Guarded("Start", c.get(), [&] { c->Start(); });
        }
    }
}

void World::RunUpdates() {
    // The list is fixed before the first Update, so components added during the pass wait for the
    // next one. UpdateFrom rechecks the flags at each entry, so one disabled or destroyed on the
    // way is skipped.
    std::vector<std::shared_ptr<Component>> all;
    for (auto* r : Roots()) CollectActive(r, all);
    GuardedPass("Update", all, [&](std::size_t& at) { UpdateFrom(all, at); });
}

void World::RunLayout() {
    // CollectActive lists an object's components before those of its children, which gives the
    // parents-first order. LayoutFrom asks only for `awoken`, so elements are laid out even before
    // their Start has run.
    std::vector<std::shared_ptr<Component>> all;
    for (auto* r : Roots()) CollectActive(r, all);
    GuardedPass("Layout", all, [&](std::size_t& at) { LayoutFrom(all, at); });
}

void World::SendApplicationPause(bool paused) {
    std::vector<std::shared_ptr<Component>> all;
    for (auto* r : Roots()) CollectActive(r, all);
    for (auto& c : all)
        if (!c->destroyed && c->awoken) Guarded("OnApplicationPause", c.get(), [&] { c->OnApplicationPause(paused); });
}

void World::Clear() {
    // Copies again, because DestroyNow erases from the lists being emptied.
    auto roots = sceneRoots;
    for (auto& r : roots) DestroyNow(r.get());
    auto kept = keptRoots;
    for (auto& r : kept) DestroyNow(r.get());
    sceneRoots.clear();
    keptRoots.clear();
    // Emptied after the destruction, since OnDisable and OnDestroy hooks may have queued starts,
    // destroy requests or a scene load.
    toStart.clear();
    doomedObjects.clear();
    doomedComponents.clear();
    pendingLoad.reset();
    activeIndex = -1;
    routines.StopEverything();
    routines.ResumeDue(); // drops the stopped entries
}

void World::ResetForTests() {
    // Runs while the scenes are still registered, so destroy hooks can look them up.
    Clear();
    scenes.clear();
}

} // namespace engine

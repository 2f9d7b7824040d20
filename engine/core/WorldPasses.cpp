// The world's passes over every active component each frame. This file has no handler of its
// own: a hook's failure reaches the one around the pass (World.cpp), which logs it and runs the
// pass on from the next component.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

void World::CollectActive(SceneObject* o, std::vector<std::shared_ptr<Component>>& out) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    for (auto& c : o->Components()) out.push_back(c);
    for (auto& ch : o->Children()) CollectActive(ch.get(), out);
}

void World::UpdateFrom(const std::vector<std::shared_ptr<Component>>& all, std::size_t& at) {
    for (; at < all.size(); ++at) {
        Component* c = all[at].get();
        if (c->destroyed || !c->started || !c->enabledNow) continue;
        c->Update();
    }
}

void World::LayoutFrom(const std::vector<std::shared_ptr<Component>>& all, std::size_t& at) {
    for (; at < all.size(); ++at) {
        Component* c = all[at].get();
        if (c->destroyed || !c->awoken) continue;
        if (auto* l = dynamic_cast<LayoutElement*>(c)) l->ApplyLayout();
    }
}

} // namespace engine

// Parsing and resolving selectors over the world's objects, depth first in draw order.
#include "app/ScenarioSelector.h"

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

#include <functional>

namespace quorrel {

using engine::SceneObject;

namespace {

// The activity test comes first, so only an active object is asked for its rectangle; zero width
// or height counts as hidden.
bool Visible(const SceneObject* o) {
    if (!o->ActiveInHierarchy()) return false;
    engine::Rect r = o->ScreenRect();
    return r.w > 0 && r.h > 0;
}

// Visits a parent before its children. The starting object itself is not visited, and a destroyed
// child is skipped together with everything under it.
void WalkBelow(SceneObject* o, const std::function<void(SceneObject*)>& visit) {
    for (auto& child : o->Children()) {
        if (child->IsDestroyed()) continue;
        visit(child.get());
        WalkBelow(child.get(), visit);
    }
}

// Every object below the scope (the whole world when there is none), depth first.
void WalkScope(SceneObject* scope, const std::function<void(SceneObject*)>& visit) {
    if (scope) WalkBelow(scope, visit);
    else engine::World::Get().Walk(visit);
}

} // namespace

// Makes one step of each part between '>' signs: "A/B>text=07" gives a Path step with the names A
// and B, then a Text step with 07.
std::optional<ScenarioSelector> ScenarioSelector::Parse(std::string_view text, std::string& error) {
    ScenarioSelector sel;
    sel.source = std::string(text);
    std::string_view rest = text;
    while (true) {
        Step step;
        // Tested before any '>' is looked for, so "text=A>B/C" stays one step with the text A>B/C.
        if (rest.starts_with("text=")) {
            step.What = Step::Kind::Text;
            step.Text = std::string(rest.substr(5));
            sel.steps.push_back(std::move(step));
            break;
        }
        std::size_t cut = rest.find('>');
        std::string_view part = rest.substr(0, cut);
        if (part.empty()) {
            error = "selector \"" + sel.source + "\" has an empty part";
            return std::nullopt;
        }
        std::size_t from = 0;
        while (true) {
            std::size_t slash = part.find('/', from);
            std::string_view name = part.substr(from, slash == std::string_view::npos ? part.npos : slash - from);
            if (name.empty()) {
                error = "selector \"" + sel.source + "\" has an empty name in a path";
                return std::nullopt;
            }
            step.Names.emplace_back(name);
            if (slash == std::string_view::npos) break;
            from = slash + 1;
        }
        step.What = step.Names.size() > 1 ? Step::Kind::Path : Step::Kind::Name;
        sel.steps.push_back(std::move(step));
        if (cut == std::string_view::npos) break;
        rest = rest.substr(cut + 1);
        if (rest.empty()) {
            error = "selector \"" + sel.source + "\" ends with '>'";
            return std::nullopt;
        }
    }
    return sel;
}

bool ScenarioSelector::Matches(const Step& step, SceneObject* o, const SceneObject* scope) {
    switch (step.What) {
    case Step::Kind::Name: return o->Name == step.Names.front();
    case Step::Kind::Text: {
        auto* label = o->GetComponent<engine::Label>();
        return label && engine::StripTags(label->Text) == step.Text;
    }
    case Step::Kind::Path: {
        const SceneObject* at = o;
        // Compares from the last name upwards. For A/B/C the object must be C, its parent B and
        // its grandparent A; meeting the scope or running out of parents before the names are used
        // up is a mismatch.
        for (auto name = step.Names.rbegin(); name != step.Names.rend(); ++name) {
            if (!at || at == scope || at->Name != *name) return false;
            at = at->Parent();
        }
        return at == scope; // the path starts at a root, or at a child of the scope
    }
    }
    return false;
}

// Each step searches below the object chosen by the step before it. There is no going back: if
// that object holds no match, a later one that also fits the earlier step is not tried.
SceneObject* ScenarioSelector::Resolve(bool anyState) const {
    SceneObject* scope = nullptr;
    for (const Step& step : steps) {
        SceneObject* visible = nullptr;
        SceneObject* any = nullptr;
        WalkScope(scope, [&](SceneObject* o) {
            if (visible || !Matches(step, o, scope)) return;
            if (!any) any = o;
            if (Visible(o)) visible = o;
        });
        scope = visible ? visible : anyState ? any : nullptr;
        // A null scope means the whole world to WalkScope, so a failed step has to end here or the
        // next one would search everywhere.
        if (!scope) return nullptr;
    }
    return scope;
}

} // namespace quorrel

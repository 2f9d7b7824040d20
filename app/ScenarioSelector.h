// Selecting an object of the running game the way a tester names it:
//   NAME            an object name
//   A/B/C           a path of names from a root (inside a scope: from the scope's children)
//   text=STRING     an object whose label shows exactly STRING, tags removed
//   SCOPE>SELECTOR  SELECTOR searched only among the descendants of what SCOPE selects
// `text=` always runs to the end of the selector, so the text may hold '>' and '/'.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class SceneObject; }

namespace quorrel {

class ScenarioSelector {
public:
    // Nothing, with a message in `error`, when the selector is malformed.
    static std::optional<ScenarioSelector> Parse(std::string_view text, std::string& error);

    // The first match in depth-first order that is active in the hierarchy and has an on-screen
    // rectangle of non-zero area; nullptr when there is none.
    engine::SceneObject* Find() const { return Resolve(false); }
    // As Find, but falls back to the first match in any state when no visible one exists, so a
    // check can look at a hidden or collapsed object.
    engine::SceneObject* FindAnyState() const { return Resolve(true); }

    const std::string& Source() const { return source; }

private:
    struct Step {
        enum class Kind { Name, Path, Text } What = Kind::Name;
        std::vector<std::string> Names; // Name: one; Path: from the outermost
        std::string Text;
    };
    engine::SceneObject* Resolve(bool anyState) const;
    static bool Matches(const Step& step, engine::SceneObject* o, const engine::SceneObject* scope);

    std::vector<Step> steps; // steps[0] > steps[1] > ...
    std::string source;
};

} // namespace quorrel

// One `expect SELECTOR FIELD OP VALUE` check. Fields: text (the label as set, tags included;
// an object without a label of its own reads the first label below it), name, tag, path,
// active, activeInHierarchy, scale.x|y|z, rotation, position.x|y, rect.x|y|w|h, color.r|g|b|a.
// Operators: == and != everywhere, contains on texts, < and > on numbers (a text compares as a
// number then). Numbers are equal within 0.0005, so colours can be written to three decimals.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine { class SceneObject; }

namespace quorrel {

class ScenarioExpectation {
public:
    // From the four words after `expect`; nothing, with a message, when they are malformed.
    static std::optional<ScenarioExpectation> Parse(const std::vector<std::string>& args, std::string& error);

    struct Outcome {
        bool Held = false;
        std::string Actual; // the actual value as the message shows it
    };
    Outcome Check(const engine::SceneObject& o) const;

    const std::string& Selector() const { return selector; }
    // "FIELD OP VALUE" with the value quoted where it is a text.
    std::string Describe() const;

    static constexpr double Tolerance = 0.0005;

private:
    enum class Kind { Text, Bool, Number };
    enum class Op { Equal, NotEqual, Less, Greater, Contains };
    std::optional<std::string> TextOf(const engine::SceneObject& o) const;
    std::optional<double> NumberOf(const engine::SceneObject& o) const;

    std::string selector, field, opWord, value;
    Kind kind = Kind::Text;
    Op op = Op::Equal;
    double number = 0;
    bool flag = false;
};

} // namespace quorrel

// Reading a field of an object and comparing it with what the script expects.
#include "app/ScenarioExpectation.h"

#include "app/DumpWriter.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace quorrel {

namespace {

// Turns the four words of an `expect` line into a typed comparison and applies it to an object.
// These lists decide the kind of a field, and the kind decides which operators and values Parse
// accepts. Check then reads the field through TextOf or NumberOf, or directly for the two flags,
// and returns the verdict with the actual value for the message. The readers trust that Parse let
// only listed names through, so a new field needs both an entry here and a branch in its reader.
const std::vector<std::string> TextFields{"text", "name", "tag", "path"};
const std::vector<std::string> BoolFields{"active", "activeInHierarchy"};
const std::vector<std::string> NumberFields{"scale.x",  "scale.y",    "scale.z", "rotation", "position.x", "position.y",
                                            "rect.x",   "rect.y",     "rect.w",  "rect.h",   "color.r",    "color.g",
                                            "color.b",  "color.a"};

bool In(const std::vector<std::string>& list, const std::string& s) {
    for (auto& e : list)
        if (e == s) return true;
    return false;
}

std::string Quote(const std::string& s) {
    // With `replace`, bytes that are not valid UTF-8 become a replacement character; the default
    // handler would throw while a message is being built.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string NumberText(double v) {
    // JSON prints the shortest form that reads back as the same double, so 0.25 shows as 0.25 and
    // not 0.250000.
    nlohmann::json j = v;
    return j.dump();
}

const engine::Label* LabelOf(const engine::SceneObject& o) {
    if (auto* own = o.GetComponent<engine::Label>()) return own;
    return o.GetComponentInChildren<engine::Label>();
}

} // namespace

// Works from the words to the types: selector, field kind, operator, then whether the three fit
// together, and last the value. For `text > 10` the kind is Text and the operator Greater, so
// `number` becomes 10; for `text == 10` the value stays the string "10".
std::optional<ScenarioExpectation> ScenarioExpectation::Parse(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 4) {
        error = "expected SELECTOR FIELD OP VALUE";
        return std::nullopt;
    }
    ScenarioExpectation e;
    e.selector = args[0];
    e.field = args[1];
    e.opWord = args[2];
    e.value = args[3];
    // Only validates; the selector is kept as a string and parsed again when the object is looked
    // up.
    if (!ScenarioSelector::Parse(e.selector, error)) return std::nullopt;

    if (In(TextFields, e.field)) e.kind = Kind::Text;
    else if (In(BoolFields, e.field)) e.kind = Kind::Bool;
    else if (In(NumberFields, e.field)) e.kind = Kind::Number;
    else {
        error = "unknown field \"" + e.field + "\"";
        return std::nullopt;
    }

    if (e.opWord == "==") e.op = Op::Equal;
    else if (e.opWord == "!=") e.op = Op::NotEqual;
    else if (e.opWord == "<") e.op = Op::Less;
    else if (e.opWord == ">") e.op = Op::Greater;
    else if (e.opWord == "contains") e.op = Op::Contains;
    else {
        error = "unknown operator \"" + e.opWord + "\" (==, !=, <, >, contains)";
        return std::nullopt;
    }

    // < and > are allowed on texts as well as numbers, and in both cases the expected value has to
    // be a number.
    bool ordered = e.op == Op::Less || e.op == Op::Greater;
    if (e.op == Op::Contains && e.kind != Kind::Text) {
        error = "contains works on text fields only";
        return std::nullopt;
    }
    if (ordered && e.kind == Kind::Bool) {
        error = "< and > work on numbers only";
        return std::nullopt;
    }
    if (e.kind == Kind::Bool) {
        if (e.value != "true" && e.value != "false") {
            error = e.field + " is true or false, not \"" + e.value + "\"";
            return std::nullopt;
        }
        e.flag = e.value == "true";
    }
    if ((e.kind == Kind::Number || ordered) && !ScenarioScript::ParseNumber(e.value, e.number)) {
        error = "\"" + e.value + "\" is not a number";
        return std::nullopt;
    }
    return e;
}

std::string ScenarioExpectation::Describe() const {
    // The value is quoted only where it is compared as a string: `text == "10"`, but `text > 10`.
    return field + " " + opWord + " " + (kind == Kind::Text && (op == Op::Equal || op == Op::NotEqual || op == Op::Contains) ? Quote(value) : value);
}

std::optional<std::string> ScenarioExpectation::TextOf(const engine::SceneObject& o) const {
    if (field == "name") return o.Name;
    if (field == "tag") return o.Tag;
    if (field == "path") return o.Path();
    // Only "text" gets this far, so an empty result means that neither the object nor anything
    // below it has a label.
    if (auto* label = LabelOf(o)) return label->Text;
    return std::nullopt;
}

std::optional<double> ScenarioExpectation::NumberOf(const engine::SceneObject& o) const {
    auto n = DumpWriter::Number;
    if (field == "scale.x") return n(o.Scale.x);
    if (field == "scale.y") return n(o.Scale.y);
    if (field == "scale.z") return n(o.Scale.z);
    if (field == "rotation") return n(o.Rotation);
    if (field.starts_with("position.")) {
        engine::Vec2 p = o.WorldPosition();
        // The last letter picks the component. In the switches below, `default` stands for the one
        // letter left over: h for a rectangle, a for a colour.
        return n(field.back() == 'x' ? p.x : p.y);
    }
    if (field.starts_with("rect.")) {
        engine::Rect r = o.ScreenRect();
        switch (field.back()) {
        case 'x': return n(r.x);
        case 'y': return n(r.y);
        case 'w': return n(r.w);
        default: return n(r.h);
        }
    }
    // color: the image's, else the label's
    const engine::Graphic* g = o.GetComponent<engine::Image>();
    // Looks at the object itself only, whereas the "text" field also searches the labels below it.
    if (!g) g = o.GetComponent<engine::Label>();
    if (!g) return std::nullopt;
    switch (field.back()) {
    case 'r': return n(g->Tint.r);
    case 'g': return n(g->Tint.g);
    case 'b': return n(g->Tint.b);
    default: return n(g->Tint.a);
    }
}

ScenarioExpectation::Outcome ScenarioExpectation::Check(const engine::SceneObject& o) const {
    // Equality allows the tolerance, but < and > are strict: 0.3333 equals 0.333, being 0.0003
    // away, and is also greater than it.
    auto compare = [&](double actual) {
        switch (op) {
        case Op::Equal: return std::fabs(actual - number) <= Tolerance;
        case Op::NotEqual: return std::fabs(actual - number) > Tolerance;
        case Op::Less: return actual < number;
        case Op::Greater: return actual > number;
        // Not reached, as Parse refuses `contains` on numbers and the text branch handles it
        // itself.
        case Op::Contains: return false;
        }
        return false;
    };
    switch (kind) {
    case Kind::Bool: {
        bool actual = field == "active" ? o.ActiveSelf() : o.ActiveInHierarchy();
        // Holds when "the values agree" and "the operator is ==" are both true or both false. For
        // `active != false` on an active object both are false, so it holds.
        return {(actual == flag) == (op == Op::Equal), actual ? "true" : "false"};
    }
    case Kind::Number: {
        auto actual = NumberOf(o);
        // Without a colour to read even != fails, so a missing component cannot pass as a
        // difference. A missing label is treated the same way below.
        if (!actual) return {false, "(no image or label, so no colour)"};
        return {compare(*actual), NumberText(*actual)};
    }
    case Kind::Text: {
        auto actual = TextOf(o);
        if (!actual) return {false, "(no label)"};
        std::string shown = Quote(*actual);
        switch (op) {
        case Op::Equal: return {*actual == value, shown};
        case Op::NotEqual: return {*actual != value, shown};
        case Op::Contains: return {actual->find(value) != std::string::npos, shown};
        case Op::Less:
        case Op::Greater: {
            double v = 0;
            // The whole text has to be a number: "12" can be compared, "12 points" fails the check
            // whatever the operator.
            if (!ScenarioScript::ParseNumber(*actual, v)) return {false, shown + " (not a number)"};
            return {compare(v), shown};
        }
        }
    }
    }
    return {false, "?"};
}

} // namespace quorrel

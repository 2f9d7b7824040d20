// What a store or a controller shows of itself in a state dump, so each describes its own fields
// in one place and the tools that write dumps (JSON for scenario scripts) read them from there.
// A value is nothing, a truth, a whole number, a decimal, a text, a list of values or named
// fields in the order they were added. A decimal is written with its point (1.0) or, as the
// play controller's always have been, in its shortest form (1).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DumpValue {
public:
    using List = std::vector<DumpValue>;
    using Fields = std::vector<std::pair<std::string, DumpValue>>;
    // A decimal written in its shortest form: a whole one without its point.
    struct Shortest {
        float Value;
    };
    using Data = std::variant<std::monostate, bool, std::int64_t, float, Shortest, std::string, List, Fields>;

    DumpValue() = default; // nothing (a reference that is not set, a list that does not exist)
    DumpValue(bool b) : data(b) {}
    DumpValue(std::int32_t n) : data(std::int64_t{n}) {}
    DumpValue(std::int64_t n) : data(n) {}
    DumpValue(float f) : data(f) {}
    DumpValue(Shortest f) : data(f) {}
    DumpValue(std::string text) : data(std::move(text)) {}
    DumpValue(const char* text) : data(std::string(text)) {}
    DumpValue(List list) : data(std::move(list)) {}

    // Named fields, to be added to with Add.
    static DumpValue Record() { return DumpValue(Fields{}); }
    // A list of the values of a range.
    template <class Range>
    static DumpValue ListOf(const Range& values) {
        List list;
        for (const auto& v : values) list.emplace_back(v);
        return DumpValue(std::move(list));
    }

    // A list of decimals in their shortest form.
    template <class Range>
    static DumpValue ShortestOf(const Range& values) {
        List list;
        for (float v : values) list.emplace_back(Shortest{v});
        return DumpValue(std::move(list));
    }

    // Adds a named field to a record (a value that is not one becomes an empty record first).
    DumpValue& Add(std::string name, DumpValue value);

    const Data& Get() const { return data; }

private:
    explicit DumpValue(Fields fields) : data(std::move(fields)) {}
    Data data;
};

} // namespace engine

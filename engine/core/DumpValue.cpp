/*
 * Builds records by appending named fields in call order; a repeated name is kept twice.
 */
#include "engine/core/DumpValue.h"

namespace engine {

DumpValue& DumpValue::Add(std::string name, DumpValue value) {
    if (!std::holds_alternative<Fields>(data)) data = Fields{};
    std::get<Fields>(data).emplace_back(std::move(name), std::move(value));
    return *this;
}

} // namespace engine

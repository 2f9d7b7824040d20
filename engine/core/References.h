// One policy for the references a scene set-up hands a controller: the controller checks them
// once, when it wakes, and logs each one missing as the error line "Null Object: Owner.field".
// After that a missing reference is passed over quietly where it would be used, and the game
// goes on.
#pragma once
#include <initializer_list>
#include <string_view>

namespace engine {

struct NamedReference {
    std::string_view Name; // the field's name
    bool Set;
};

// Logs a line for each reference that is not set; returns how many were missing.
int LogMissingReferences(std::string_view owner, std::initializer_list<NamedReference> references);

} // namespace engine

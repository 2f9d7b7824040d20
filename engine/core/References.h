// One policy for the references a scene set-up hands a controller: the controller checks them
// once, when it wakes, and logs each one missing as the error line "Null Object: Owner.field".
// After that a missing reference is passed over quietly where it would be used, and the game
// goes on.
#pragma once
#include <initializer_list>
#include <string_view>

namespace engine {

// `names` lists the fields as written in the call, separated by commas; `set` says for each
// whether it is set. Logs a line for each that is not; returns how many were missing.
int LogMissingReferences(std::string_view owner, std::string_view names, std::initializer_list<bool> set);

template <class... References>
int LogMissingReferences(std::string_view owner, std::string_view names, const References&... references) {
    return LogMissingReferences(owner, names, {static_cast<bool>(references)...});
}

} // namespace engine

// CHECK_REFERENCES("GameManager", TimeText, PauseMenu): the fields are named once, and the log
// line carries each missing one's name as written.
#define CHECK_REFERENCES(owner, ...) ::engine::LogMissingReferences(owner, #__VA_ARGS__, __VA_ARGS__)

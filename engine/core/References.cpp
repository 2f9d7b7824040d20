/*
 * Pairs a comma-separated list of field names with a list of set flags, position by position, and
 * logs each name whose flag is false.
 */
#include "engine/core/References.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}
} // namespace

int LogMissingReferences(std::string_view owner, std::string_view names, std::initializer_list<bool> set) {
    int missing = 0;
    for (bool isSet : set) {
        const std::size_t comma = names.find(',');
        const std::string_view name = Trimmed(names.substr(0, comma));
        // Once the names run out the rest stays empty, so a surplus unset flag still counts and is
        // logged without a name.
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        if (isSet) continue;
        ++missing;
        Log::Error("Null Object: " + std::string(owner) + "." + std::string(name));
    }
    return missing;
}

} // namespace engine

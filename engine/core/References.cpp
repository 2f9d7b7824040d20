#include "engine/core/References.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

int LogMissingReferences(std::string_view owner, std::initializer_list<NamedReference> references) {
    int missing = 0;
    for (const NamedReference& r : references) {
        if (r.Set) continue;
        ++missing;
        Log::Error("Null Object: " + std::string(owner) + "." + std::string(r.Name));
    }
    return missing;
}

} // namespace engine

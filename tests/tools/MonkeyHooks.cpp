#include "tools/MonkeyHooks.h"

#include "engine/platform/Preferences.h"

namespace monkey_hooks {

void Prepare(const quorrel::Options&) {}

void RestartProcessState() {}

std::string WorldEvent(std::mt19937_64&) { return "nothing"; }

std::string CheckStores() {
    for (const char* key : {"InfiniteFGCK", "RomanFGCK", "MirrorFGCK"}) {
        int v = engine::Preferences::GetInt(key, 1);
        if (v < 0) return std::string(key) + " is negative: " + std::to_string(v);
    }
    return {};
}

} // namespace monkey_hooks

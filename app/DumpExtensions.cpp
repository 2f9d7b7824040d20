// The registry of extra platform members of the dump, in the order they were added.
#include "app/DumpExtensions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quorrel {

namespace {
std::vector<std::pair<std::string, DumpExtensions::Member>>& Members() {
    static std::vector<std::pair<std::string, DumpExtensions::Member>> members;
    return members;
}
} // namespace

void DumpExtensions::AddPlatform(const std::string& name, Member member) {
    Remove(name);
    Members().emplace_back(name, std::move(member));
}

void DumpExtensions::Remove(const std::string& name) {
    std::erase_if(Members(), [&](auto& m) { return m.first == name; });
}

void DumpExtensions::ApplyPlatform(nlohmann::ordered_json& platform) {
    for (auto& [name, member] : Members()) platform[name] = member();
}

} // namespace quorrel

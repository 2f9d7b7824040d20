// Members that other parts of the game add to the dump's `platform` section (the ads SDK calls,
// the advertisement on screen, the HTTP requests). A member of the same name as a built-in one
// (`http`) replaces it.
#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace quorrel {

class DumpExtensions {
public:
    using Member = std::function<nlohmann::ordered_json()>;
    static void AddPlatform(const std::string& name, Member member);
    // Sets every added member into a platform section.
    static void ApplyPlatform(nlohmann::ordered_json& platform);
    static void Remove(const std::string& name);
};

} // namespace quorrel

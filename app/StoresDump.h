// The dump's `stores` section: the game's static stores, each member by its name.
#pragma once
#include <nlohmann/json.hpp>

namespace quorrel {

class StoresDump {
public:
    // {"Modes": {...}, "MyUtility": {...}}
    static nlohmann::ordered_json Build();
};

} // namespace quorrel

// The dump's `stores` section: the game's static stores, each member by its name.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DumpValue.h"

namespace quorrel {

class StoresDump {
public:
    // {"Modes": {...}, "MyUtility": {...}}
    static nlohmann::ordered_json Build();
    // A described value as JSON: fields as an object in their order, decimals as short as they
    // read back exactly, nothing as null.
    static nlohmann::ordered_json Json(const engine::DumpValue& value);
};

} // namespace quorrel

// The state a scenario script reads back, as JSON: the scene, game time and frame, every object of
// the loaded scene and of the kept objects, the game's static stores and what the platform saw;
// and the preference entries. Numbers are written as short as they read back exactly.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace engine { class SceneObject; }

namespace quorrel {

class DumpWriter {
public:
    static nlohmann::ordered_json State();
    static nlohmann::ordered_json Object(const engine::SceneObject& o);
    static nlohmann::ordered_json Platform();
    // Every preference entry: {"key": value}, integers as integers.
    static nlohmann::ordered_json Preferences();
    // Writes the JSON (indented) to `path`, replacing an earlier file. False with a message.
    static bool WriteFile(const std::string& path, const nlohmann::ordered_json& json, std::string& error);

    // A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not 0.100000001).
    static double Number(float value);
    // Game seconds to a tenth of a millisecond, so times read as the script's waits add up.
    static double Seconds(double value);
};

} // namespace quorrel

// An object on the platform's side of the bridge (a class, the activity, a system service) and
// the wrapped values passed across. Members are reached by name, as the platform's own object
// model does; every access goes through the bridge's record so tests can read what was asked.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlatformObject;

// What crosses the bridge: nothing, a 32-bit or 64-bit integer, an array of 64-bit integers,
// a text, or another platform object.
using PlatformValue = std::variant<std::monostate, std::int32_t, std::int64_t, std::vector<std::int64_t>,
                                   std::string, std::shared_ptr<PlatformObject>>;

class PlatformObject {
public:
    explicit PlatformObject(std::string description) : description(std::move(description)) {}
    virtual ~PlatformObject() = default;
    PlatformObject(const PlatformObject&) = delete;
    PlatformObject& operator=(const PlatformObject&) = delete;

    // The class name, or what kind of object it is ("activity", "vibrator service").
    const std::string& Description() const { return description; }

    // A field (a static field when this is a class).
    PlatformValue Get(std::string_view field);
    PlatformValue Call(std::string_view method, std::vector<PlatformValue> args = {});

    // The same, for members that hand back an object; null when they hand back anything else.
    std::shared_ptr<PlatformObject> GetObject(std::string_view field);
    std::shared_ptr<PlatformObject> CallObject(std::string_view method, std::vector<PlatformValue> args = {});

protected:
    // Unknown members log a line and give nothing back, as an unchecked platform call would fail.
    virtual PlatformValue OnGet(std::string_view field);
    virtual PlatformValue OnCall(std::string_view method, const std::vector<PlatformValue>& args);

private:
    std::string description;
};

} // namespace engine

// The bridge to objects of the platform: classes found by name, and a record of the recent lookups
// and calls made through them (the last RecordLimit: a long run holds no more). On Android a backend finds the real classes; elsewhere the bridge offers
// stand-ins for the few the game uses (the player class, its activity and the vibrator service),
// whose vibrator forwards to the engine's vibration service.
#pragma once
#include "engine/platform/PlatformObject.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BridgeCall {
    enum class Kind { FindClass, Get, Call } What = Kind::Call;
    std::string Target; // the class name, or the description of the object
    std::string Member; // the field or method; empty for FindClass
    std::vector<PlatformValue> Args;
};

class PlatformBridge {
public:
    // The engine's player class on the platform side; its static field "currentActivity" is the
    // app's running activity.
    static constexpr std::string_view PlayerClassName = "org.quorrel.engine.Player";
    // How long the stand-in vibrator runs when asked to vibrate without a duration.
    static constexpr long StandInDefaultMs = 400;

    // A handle of the named class, or null (logged) when the platform has no such class.
    static std::shared_ptr<PlatformObject> FindClass(std::string_view name);

    using ClassFinder = std::function<std::shared_ptr<PlatformObject>(std::string_view name)>;
    // A platform backend plugs in its own finder; an empty one brings back the stand-ins.
    static void SetClassFinder(ClassFinder finder);

    static constexpr std::size_t RecordLimit = 512;
    static const std::deque<BridgeCall>& Calls() { return S().calls; }
    static void Note(BridgeCall call) {
        S().calls.push_back(std::move(call));
        if (S().calls.size() > RecordLimit) S().calls.pop_front();
    }

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        std::deque<BridgeCall> calls;
        ClassFinder finder;
    };
    static State& S();
};

} // namespace engine

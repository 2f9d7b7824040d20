// The device vibrator, reached through the platform bridge: the engine's player class gives the
// running activity, which gives the vibrator service. The lookup happens on the first request
// only, so a player who keeps vibration off never has the device asked for its vibrator.
// Callers test MyUtility::Vibrate themselves; nothing here does.
#pragma once
#include "engine/platform/PlatformObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quorrel {

class Vibration {
public:
    Vibration() = delete;

    inline static std::shared_ptr<engine::PlatformObject> playerClass;
    inline static std::shared_ptr<engine::PlatformObject> currentActivity;
    inline static std::shared_ptr<engine::PlatformObject> vibrator;

    static void Vibrate(std::int64_t milliseconds);
    // Alternating off and on times, starting with an off time; `repeat` is the index the pattern
    // repeats from, -1 for once.
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    static void Vibrate();
    static void Cancel();
    // Every phone the game ships on has one; the device is not asked.
    static bool HasVibrator();

    // Test aid: forgets the looked-up objects, as at process start.
    static void ResetForTests();

private:
    static bool isAndroid();
    static void LookUpOnce();
    static void CallVibrator(const char* method, std::vector<engine::PlatformValue> args);
    inline static bool lookedUp = false;
};

} // namespace quorrel

// Vibration requests handed to the platform's vibrator service through the bridge.
#include "audio/Vibration.h"

#include "engine/platform/PlatformBridge.h"

namespace quorrel {

void Vibration::LookUpOnce() {
    if (lookedUp) return;
    lookedUp = true;
    playerClass = engine::PlatformBridge::FindClass(engine::PlatformBridge::PlayerClassName);
    if (playerClass) currentActivity = playerClass->GetObject("currentActivity");
    if (currentActivity) vibrator = currentActivity->CallObject("getSystemService", {std::string("vibrator")});
}

void Vibration::CallVibrator(const char* method, std::vector<engine::PlatformValue> args) {
    LookUpOnce();
    // The bridge's results are not checked; a platform without the service simply does not vibrate
    // (the bridge has logged what was missing).
    if (vibrator) vibrator->Call(method, std::move(args));
}

void Vibration::Vibrate(std::int64_t milliseconds) { CallVibrator("vibrate", {milliseconds}); }

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    CallVibrator("vibrate", {pattern, repeat});
}

void Vibration::Vibrate() { CallVibrator("vibrate", {}); }

void Vibration::Cancel() { CallVibrator("cancel", {}); }

bool Vibration::HasVibrator() { return true; }

bool Vibration::isAndroid() { return true; }

void Vibration::ResetForTests() {
    playerClass.reset();
    currentActivity.reset();
    vibrator.reset();
    lookedUp = false;
}

} // namespace quorrel

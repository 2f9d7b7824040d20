// The phone screen the game sees: a virtual screen in pixels with a safe area, from a device
// profile. The window (or the headless surface) shows this screen scaled to fit.
#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

struct DeviceProfile {
    std::string Name;
    int Width = 1080;
    int Height = 2340;
    Rect SafeArea{0, 0, 1080, 2340}; // origin bottom left
    float Dpi = 420;                  // 1 dp = Dpi / 160 pixels
};

class Screen {
public:
    static int Width() { return Profile().Width; }
    static int Height() { return Profile().Height; }
    static Rect SafeArea() { return Profile().SafeArea; }
    static float Dpi() { return Profile().Dpi; }
    // The current runtime's screen (the default phone until one is set).
    static const DeviceProfile& Profile() { return Current(); }
    static void SetProfile(const DeviceProfile& p) { Current() = p; }

    static const std::vector<DeviceProfile>& Devices();
    // Selects a profile by name; false when there is none of that name.
    static bool Use(const std::string& name);
    static DeviceProfile Default();

private:
    static DeviceProfile& Current();
};

} // namespace engine

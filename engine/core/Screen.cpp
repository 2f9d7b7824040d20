// Device profiles: the default phone and a few shapes to check layouts against.
#include "engine/core/Screen.h"

#include "engine/core/Runtime.h"

namespace engine {

const std::vector<DeviceProfile>& Screen::Devices() {
    static const std::vector<DeviceProfile> devices = {
        // A tall phone with a camera notch: 110 px kept clear at the top, 60 px at the bottom.
        {"phone", 1080, 2340, Rect{0, 60, 1080, 2340 - 60 - 110}, 420},
        {"phone-flat", 1080, 2340, Rect{0, 0, 1080, 2340}, 420},
        {"phone-16x9", 1080, 1920, Rect{0, 0, 1080, 1920 - 72}, 420},
        {"phone-small", 720, 1520, Rect{0, 40, 720, 1520 - 40 - 80}, 320},
        {"phone-wide-notch", 1440, 3200, Rect{0, 90, 1440, 3200 - 90 - 150}, 560},
    };
    return devices;
}

DeviceProfile Screen::Default() { return Devices().front(); }

namespace {
struct ScreenState {
    DeviceProfile Profile = Screen::Default();
};
} // namespace

DeviceProfile& Screen::Current() { return Runtime::Current().Get<ScreenState>().Profile; }

bool Screen::Use(const std::string& name) {
    for (auto& d : Devices())
        if (d.Name == name) {
            Current() = d;
            return true;
        }
    return false;
}

} // namespace engine

// Placeholder for the sound and vibration switches of MyUtility; both on until the main menu loads them.
#pragma once

struct SwitchMembers {
    inline static bool Vibrate = true;
    inline static bool Sound = true;
};

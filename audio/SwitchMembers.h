// The sound and vibration switches of MyUtility. Both are off until the main menu, the first scene
// of every run, loads them from the preferences ("sound", "vibration"; absent reads as on).
#pragma once
#include "engine/core/DumpValue.h"

namespace quorrel {

struct SwitchMembers {
    inline static bool Vibrate = false;
    inline static bool Sound = false;

    // Test aid: the values at process start.
    // Adds the members to a state dump's record of the store.
    static void DescribeSwitches(engine::DumpValue& fields) { fields.Add("Vibrate", Vibrate).Add("Sound", Sound); }

    static void ResetSwitchesForTests() {
        Vibrate = false;
        Sound = false;
    }
};

} // namespace quorrel

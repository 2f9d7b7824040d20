// The game's static stores back to their values at process start, as a fresh run of the game has
// them. Fixtures add what their tests need on top.
#pragma once
#include "audio/Vibration.h"
#include "game/Challenges.h"
#include "game/Modes.h"
#include "lobby/AdManager.h"
#include "menus/SafeAreaDetection.h"
#include "stores/MyUtility.h"

namespace quorrel {

inline void ResetGameStores() {
    Modes::ResetForTests();
    RecordMembers::ResetForTests();
    AllowanceMembers::ResetForTests();
    MyUtility::ResetSceneFlowForTests();
    MyUtility::ResetSwitchesForTests();
    Vibration::ResetForTests();
    Challenges::ResetForTests();
    SafeAreaDetection::OnSafeAreaChanged.Clear();
    AdManager::SetProbeAddress("");
}

} // namespace quorrel

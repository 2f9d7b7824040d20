// The scene change and the two slide-direction flags of MyUtility.
#pragma once
#include "engine/routines/Routine.h"

struct SceneFlowMembers {
    // Waits `delay` seconds of game time, then loads scene `index` in place of the current one.
    // Start it on the caller's own component: StartRoutine(MyUtility::ChangeSceneWithDelay(3, 0.5f)).
    static engine::Routine ChangeSceneWithDelay(int index, float delay);

    inline static bool MoveLeftToRightSelectMenu = true;
    inline static bool MoveLeftToRightModeMenuUI = false;

    // Test aid: the values at process start.
    static void ResetSceneFlowForTests();
};

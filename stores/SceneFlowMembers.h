// The scene change and the two slide-direction flags of MyUtility, and the conventions every
// screen controller follows for navigation.
//
// Scenes by build index: 0 main menu, 1 game selection, 2 mode menu, 3 play, 4 result,
// 5 highscores. Relative moves read the index when the change is started:
//     StartRoutine(MyUtility::ChangeSceneWithDelay(engine::World::Get().ActiveSceneIndex() + 1, 0));
//
// The back key: test it once per frame in Update, and only act when BackKeyPressed() is true
// (the key went down this frame and the app runs on Android); route it through the same handler
// as the on-screen button, so the guard below also stops a back key pressed mid-transition.
//
// The `clicked` guard: each controller has `bool clicked = false;` and every navigation handler
// starts with
//     if (clicked) return;      // a second tap is lost, not queued: no sound, shake or tween
//     clicked = true;
// then plays its cue, shakes its button and starts its transition. It sets `clicked` back to
// false where its screen says: in the completion callback of the transition's tween, at the end
// of the handler (links, routines), or never (quitting). Release it no later than the moment the
// scene change is started.
#pragma once
#include "engine/core/DumpValue.h"
#include "engine/core/Routine.h"

namespace quorrel {

struct SceneFlowMembers {
    // Waits `delay` seconds of game time, then loads scene `index` in place of the current one.
    // Start it on the caller's own component: StartRoutine(MyUtility::ChangeSceneWithDelay(3, 0.5f)).
    static engine::Routine ChangeSceneWithDelay(int index, float delay);

    inline static bool MoveLeftToRightSelectMenu = true;
    inline static bool MoveLeftToRightModeMenuUI = false;

    // The device's back key went down this frame, on Android; elsewhere the key is ignored.
    static bool BackKeyPressed();

    // Test aid: the values at process start.
    // Adds the members to a state dump's record of the store.
    static void DescribeSceneFlow(engine::DumpValue& fields);

    static void ResetSceneFlowForTests();
};

} // namespace quorrel

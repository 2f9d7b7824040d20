// Input as the game sees it: pointer presses and releases in screen pixels, each pointer (the
// mouse, every finger) by its own number, the back key (the
// escape key) as a went-down-this-frame test, and the app going to the background and back.
// Backends and the scenario runner queue events; the frame loop delivers them at its start.
#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Input {
public:
    static bool BackKeyDown() { return backDown; }

    // `pointer`: 0 is the mouse (and a script's taps); a finger has a number of its own while down.
    static void QueuePointerDown(Vec2 screen, int pointer = 0);
    static void QueuePointerUp(Vec2 screen, int pointer = 0);
    static void QueuePointerCancel(int pointer); // gone without a release: no click
    static void QueueTap(Vec2 screen, int pointer = 0); // press and release in the same frame
    static void QueueBackKey();
    static void QueueAppPause(bool paused);

    // Frame loop: deliver what was queued (clicks, pause events) and latch the back key.
    static void BeginFrame();
    static void EndFrame() { backDown = false; }
    static bool AppPaused() { return appPaused; }
    static void Reset();

private:
    struct Event {
        enum class Kind { Down, Up, Cancel, Back, Pause, Resume } kind;
        Vec2 at;
        int pointer = 0;
    };
    inline static std::vector<Event> queue;
    inline static bool backDown = false;
    inline static bool appPaused = false;
};

} // namespace engine

// Input as the game sees it: pointer presses and releases in screen pixels, each pointer (the
// mouse, every finger) by its own number, the back key (the
// escape key) as a went-down-this-frame test, and the app going to the background and back.
// Backends and the scenario runner queue events; the frame loop delivers them at its start (to
// the event system and the world: this room only keeps them).
#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Input {
public:
    // The back key went down in this frame, for the screens: false while a layer owns the key.
    static bool BackKeyDown() { return S().backDown; }

    // A layer over every screen (an advertisement) owns the back key while it is shown: the key
    // goes to its handler, on the frame's input step, and never to the screens beneath. The last
    // claim made holds the key; Release gives it back (an id no longer held is ignored).
    static std::uint64_t ClaimBackKey(std::function<void()> handler);
    static void ReleaseBackKey(std::uint64_t claim);
    static bool BackKeyClaimed() { return !S().backOwners.empty(); }

    // `pointer`: 0 is the mouse (and a script's taps); a finger has a number of its own while down.
    static void QueuePointerDown(Vec2 screen, int pointer = 0);
    static void QueuePointerUp(Vec2 screen, int pointer = 0);
    static void QueuePointerCancel(int pointer); // gone without a release: no click
    static void QueueTap(Vec2 screen, int pointer = 0); // press and release in the same frame
    static void QueueBackKey();
    static void QueueAppPause(bool paused);

    // What was queued, for the frame loop to deliver at the start of a frame.
    struct Event {
        enum class Kind { Down, Up, Cancel, Back, Pause, Resume } kind;
        Vec2 at;
        int pointer = 0;
    };
    static std::vector<Event> TakeQueued();
    // Frame loop: the back key went down (to the layer that owns it, or latched for the screens).
    static void PressBack();
    // Frame loop: the app went away or came back; false when it already was so.
    static bool SetAppPaused(bool paused);
    static void EndFrame() { S().backDown = false; }
    static bool AppPaused() { return S().appPaused; }

private:
    struct BackOwner {
        std::uint64_t Id;
        std::function<void()> Handler;
    };
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        std::vector<Event> queue;
        std::vector<BackOwner> backOwners;
        std::uint64_t lastClaim = 0;
        bool backDown = false;
        bool appPaused = false;
    };
    static State& S();
};

} // namespace engine

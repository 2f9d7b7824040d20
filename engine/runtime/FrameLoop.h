// One frame of the game, always in the same order:
//   platform events -> Start of new components -> Update -> routines -> tweens -> layout ->
//   draw -> end-of-frame routines -> destroyed objects removed -> a pending scene load.
// A presenter (a window, or the headless surface) draws and shows the frame when asked to.
#pragma once
#include <functional>

#include "engine/core/Time.h"

namespace engine {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Turns window/OS events into queued input (see Input). Returns false when the window closed.
    virtual bool PollEvents() { return true; }
    // Draws the loaded scene and the kept objects into the frame.
    virtual void Draw() {}
    // Shows the drawn frame; runs after the end-of-frame routines, which may capture it.
    virtual void Present() {}
    // Waits for work the frame started (a capture being encoded) where the run must be repeatable.
    virtual void Settle() {}
};

class FrameLoop {
public:
    // Runs one frame of dt seconds. `draw` false skips drawing (headless runs draw on demand).
    static void Step(float dt, Presenter* presenter, bool draw) { Step(FrameTime::Fixed(dt), presenter, draw); }
    // A frame whose real time may differ from its game step (a window's frame after a stall).
    static void Step(FrameTime t, Presenter* presenter, bool draw);
    // Asks that the next frame be drawn even when drawing is on demand (e.g. a capture is wanted).
    static void RequestDraw() { S().drawRequested = true; }
    static bool DrawRequested() { return S().drawRequested; }
    // Hooks run at the start of every frame's update phase (the ads stand-in's main-thread queue).
    static void AddFrameHook(std::function<void()> hook);
    // Loads a first scene: the world's safe point is used, so the scene's Awake runs now.
    static void Boot(int sceneIndex);

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        bool drawRequested = false;
    };
    static State& S();
};

} // namespace engine

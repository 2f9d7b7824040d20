// What draws and shows a frame: a window, the headless surface or the browser's canvas. The
// frame loop calls it; a backend implements it.
#pragma once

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

    // Asks that the next frame be drawn even when drawing is on demand (e.g. a capture is wanted).
    static void RequestDraw() { S().drawRequested = true; }
    static bool DrawRequested() { return S().drawRequested; }
    static void ClearDrawRequest() { S().drawRequested = false; }

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        bool drawRequested = false;
    };
    static State& S();
};

} // namespace engine

// The SDL backend's front door for the application: a window presenter (window, drawing, sound,
// input, capture, the desktop's services) or a headless one (the same drawing into an offscreen
// surface, drawn on demand, with capture). A presenter plugs its services in when made and takes
// them out when destroyed. Nothing here needs SDL's headers.
#pragma once
#include "engine/core/Time.h"
#include "engine/platform/Presenter.h"

#include <memory>
#include <string>

namespace engine::sdl {

struct WindowOptions {
    int WindowHeight = 0; // pixels; 0 fits the desktop (nine tenths of its usable height)
    std::string Title = "Quorrel";
    bool Sound = true;
};

// Sets, for the window's start only, what spares SDL work the game does not need (WindowPresenter
// gives the environment back once the display is open). Call it before any thread starts: the
// environment may not change while another thread reads it.
void PrepareWindowStart();

// Null when the window cannot be made; `error` (when given) says why.
std::unique_ptr<Presenter> CreateWindowPresenter(const WindowOptions& options, std::string* error = nullptr);

class FramePacer;
// Waits for the window's next frame: the next beat while anything moves or is due; on a screen
// that has sat still for a while, a few beats (or until the next routine is due), an event
// (input, the window) ending the wait at once. Any other presenter waits for the next beat.
// `tweening`: a tween runs (the window cannot see the tweens from its room).
FrameTime WaitForFrame(Presenter* window, FramePacer& pacer, bool tweening);
// After a frame (and after the first screen's start): a screen loaded since is made ready for
// its first frame, its labels laid out and drawn now. Does nothing for other presenters.
void PrepareLoadedScene(Presenter* window);
std::unique_ptr<Presenter> CreateHeadlessPresenter(std::string* error = nullptr);

} // namespace engine::sdl

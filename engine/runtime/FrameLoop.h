// One frame of the game, always in the same order:
//   platform events -> Start of new components -> Update -> routines -> tweens -> layout ->
//   draw -> end-of-frame routines -> destroyed objects removed -> a pending scene load.
// A presenter (engine/platform/Presenter.h: a window, or the headless surface) draws and shows the
// frame when asked to.
#pragma once
#include <functional>

#include "engine/core/Time.h"
#include "engine/platform/Presenter.h"

namespace engine {

class FrameLoop {
public:
    // Runs one frame of dt seconds. `draw` false skips drawing (headless runs draw on demand).
    static void Step(float dt, Presenter* presenter, bool draw) { Step(FrameTime::Fixed(dt), presenter, draw); }
    // A frame whose real time may differ from its game step (a window's frame after a stall).
    static void Step(FrameTime t, Presenter* presenter, bool draw);
    // Hooks run at the start of every frame's update phase (the ads stand-in's main-thread queue).
    static void AddFrameHook(std::function<void()> hook);
    // Loads a first scene: the world's safe point is used, so the scene's Awake runs now.
    static void Boot(int sceneIndex);
};

} // namespace engine

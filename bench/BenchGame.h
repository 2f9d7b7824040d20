// The real game set up for a benchmark in this process: a fresh data folder, the network off, the
// scenes registered, and a presenter (the headless surface or the desktop window). Scenes are
// started as a player reaches them (the main menu's first frame, then the scene asked for).
#pragma once
#include "engine/runtime/FrameLoop.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine { class SceneObject; }
namespace engine::sdl { class HeadlessPresenter; }

namespace bench {

class BenchGame {
public:
    // Null with `error` set when the platform or the presenter cannot be had.
    // `device`: a phone shape as --device names it (empty: the default).
    static std::unique_ptr<BenchGame> Open(bool window, std::string& error, const std::string& device = "");
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Starts at `scene` with the game `mode` chosen, as --scene and --mode do.
    void Boot(int scene, const std::string& mode);
    // One frame of `dt` seconds, drawn (a window also shows it and takes its events, and makes a
    // screen loaded in it ready, as the game's window does, unless `PrepareLoaded` is off).
    void Step(float dt = 1.0f / 60.0f, bool draw = true);
    void Frames(int n, bool draw = true);
    // The object a scenario selector names (`Board>text=07`, `ShareButton`), or null.
    engine::SceneObject* Find(const std::string& selector) const;
    // A press and release at the centre of the object's rectangle, taken by the next frame.
    static void QueueTap(engine::SceneObject* object);
    // Taps the tile showing `number` (two digits) and runs `frames` frames; false when no tile shows it.
    bool TapTile(int number, int frames, bool draw = true);

    engine::Presenter& Presenter() { return *presenter; }
    // The headless presenter, or null in a window.
    engine::sdl::HeadlessPresenter* Headless() const { return headless; }
    bool Window() const { return window; }
    bool PrepareLoaded = true;

private:
    BenchGame() = default;
    bool window = false;
    std::string dataDir;
    std::unique_ptr<engine::Presenter> presenter;
    engine::sdl::HeadlessPresenter* headless = nullptr;
};

} // namespace bench

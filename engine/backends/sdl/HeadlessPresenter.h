// Drawing without a display: SDL's software renderer into a surface the size of the virtual
// screen. Frames are drawn when the loop asks (every frame, or on demand); a capture requested
// during a frame is written before the next frame starts, so a script sees the same file at the
// same frame on every run.
#pragma once
#include "engine/backends/sdl/ClipboardShare.h"
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/sdl/PngCapture.h"
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/platform/Presenter.h"

#include <memory>
#include <string>

namespace engine::sdl {

class HeadlessPresenter : public Presenter {
public:
    // Null with `error` set when fonts or the surface cannot be had.
    static std::unique_ptr<HeadlessPresenter> Create(std::string& error);
    ~HeadlessPresenter() override;

    void Draw() override;
    void Settle() override;

    // The pixels of the last drawn frame (tests, the scenario runner).
    std::shared_ptr<RgbFrame> Snapshot() const;
    draw::SceneRenderer& Renderer() { return *scene; }
    int FramesDrawn() const { return framesDrawn; }

private:
    HeadlessPresenter() = default;
    bool videoStarted = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    draw::FontLibrary fonts;
    std::unique_ptr<draw::SceneRenderer> scene;
    PngCapture capture;
    ClipboardShare share;
    bool drawnThisFrame = false;
    int framesDrawn = 0;
};

// The target's pixels as RGB rows (the capture's input), read into `into` when it is given.
std::shared_ptr<RgbFrame> ReadFrame(SDL_Renderer* renderer, int width, int height, std::shared_ptr<RgbFrame> into = {});

} // namespace engine::sdl

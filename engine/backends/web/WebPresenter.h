// The game in a browser page: the virtual screen drawn by SDL's renderer into a texture of its
// size, shown on the page's canvas, which the page scales to the viewport. By default SDL's
// software renderer draws into memory and only the parts that changed are copied onto a 2D
// canvas; when the page asks for WebGL (and the browser has it), SDL's OpenGL ES renderer draws
// on the canvas instead. Input, the safe area, visibility and the back key come from the page (see
// web/main.cpp); sound, vibration, links, share and capture are the browser's (WebAudio,
// WebDevices, WebCapture). Between frames it does the work the desktop gives to threads, a few
// milliseconds a frame: synthesising the cues, encoding captures.
#pragma once
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/backends/web/WebAudio.h"
#include "engine/backends/web/WebCapture.h"
#include "engine/backends/web/WebDevices.h"
#include "engine/platform/Presenter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::web {

class WebPresenter : public Presenter {
public:
    // Null with `error` set when the fonts (in `fontFolder`) or the drawing surface cannot be had.
    static std::unique_ptr<WebPresenter> Create(const std::string& fontFolder, std::string& error);
    // The same in steps of the start, each a task of its own: the fonts (Begin), then the drawing
    // surface and the scene's renderer (Finish, false with `error` set when it cannot be had).
    static std::unique_ptr<WebPresenter> Begin(const std::string& fontFolder, std::string& error);
    bool Finish(std::string& error);
    // A glyph of each face drawn and dropped: FreeType's first glyph (its code compiled as it first
    // runs, the faces' hinting set up) is then not part of the first screen's first label.
    void WarmFonts();
    ~WebPresenter() override;

    void Draw() override;
    void Present() override;
    // After a frame: one step of the work spread over frames (cue synthesis, capture encoding).
    void Between();
    // Before the first frame of the screen just loaded: its labels, then its painted shapes and
    // icons, made within `budgetMs` a call (at least one); true once all are, and the first frame
    // finds them made.
    bool PrepareScreen(double budgetMs);
    // The first picture is drawn and put on the canvas a band of rows at a time behind the
    // loading screen, which goes once all of it is there (the whole screen's drawing and put
    // were the start's longest task): true from the first frame's Present until RevealStep has
    // put the last band.
    bool Revealing() const { return revealNext >= 0; }
    // Draws and puts bands of the first picture within `budgetMs` (at least one); true once
    // the whole picture is there and shown. No frame may run in between: the picture must stay.
    bool RevealStep(double budgetMs);
    // The cues are synthesised (one a frame) only from here on: the start's own frames (the
    // first menu's entrance) are heavy enough, and no cue is heard before the first tap.
    void StartSound() { soundMayStart = true; }
    // The next frame copies the whole picture (the canvas was resized or lost).
    void ShowAll() { showAll = true; }
    std::shared_ptr<RgbPixels> Snapshot() const;
    int FramesShown() const { return framesShown; }
    // "opengles2" on WebGL, "software" otherwise.
    std::string RendererName() const;

private:
    WebPresenter() = default;
    bool OpenWebGl(int width, int height);
    void Show(const SDL_Rect& part, bool whole);
    // Memory touched for the first time is slow to fill in WebAssembly (2 MB took 20 to 28 ms
    // at 1x on a very busy machine): the screen-sized buffers of the start (the canvas's copy) and
    // after it (the capture's frame) grow in pieces of this a frame.
    static constexpr std::size_t GrowStepBytes = 2u << 20;
    static constexpr int RevealRows = 240; // a band of the first picture (about 4 ms at 1x)
    static constexpr int MaxSceneSteps = 12;
    std::vector<std::uint32_t> canvasPixels; // software: the picture in the canvas's byte order
    mutable std::shared_ptr<RgbPixels> ready; // a frame to capture into, when no capture holds it
    SDL_Window* window = nullptr;   // WebGL: the canvas
    SDL_Texture* target = nullptr;  // WebGL: the virtual screen
    bool videoStarted = false;
    SDL_Surface* surface = nullptr; // software: the virtual screen
    std::unique_ptr<std::uint32_t[]> surfacePixels; // its pixels (freed after it)
    SDL_Renderer* renderer = nullptr;
    draw::FontLibrary fonts;
    std::unique_ptr<draw::SceneRenderer> scene;
    WebAudio audio;
    WebCapture capture;
    WebVibration vibration;
    WebUrlOpener urls;
    WebShare share;
    std::vector<SDL_Rect> changed;
    bool showAll = true;
    bool soundMayStart = false;
    bool shownOnce = false;
    int framesShown = 0;
    int revealNext = -1;                    // the first picture's next row to put (Revealing)
    int sceneSteps = 0;                     // PrepareScreen's steps of shapes and icons so far
    int preparedScene = -1;                 // the screen whose labels were made ahead
    const void* preparedRoot = nullptr;     // and its first object
};

} // namespace engine::web

// The game in a desktop window: a portrait window showing the virtual screen scaled to fit and
// letterboxed, resizable. Frames are drawn into a picture the size of the virtual screen (which
// is what captures read) and copied to the window only when the picture changed or the window
// needs repainting, so a still screen costs next to nothing. Without a graphics device that
// picture is a surface of our own, drawn by SDL's software renderer, and only the window pixels
// the changed places reach are scaled into the window's surface and sent to the display; with
// one, it is a texture of the renderer's, copied whole. Mouse and touch become presses and
// releases in screen pixels, Escape the back key, focus and minimising the app's pause.
#pragma once
#include "engine/backends/sdl/ClipboardShare.h"
#include "engine/backends/sdl/ControllerRumble.h"
#include "engine/backends/sdl/DesktopUrlOpener.h"
#include "engine/backends/draw/FingerNumbers.h"
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/Letterbox.h"
#include "engine/backends/sdl/PngCapture.h"
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SmoothScale.h"
#include "engine/backends/sdl/WindowStart.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class WindowPresenter : public Presenter {
public:
    static std::unique_ptr<WindowPresenter> Open(const WindowOptions& options, std::string& error);
    ~WindowPresenter() override;

    bool PollEvents() override;
    void Draw() override;
    void Present() override;

    // The window's default height: nine tenths of the desktop's usable height.
    static int DefaultHeight(int usableHeight) { return usableHeight * 9 / 10; }
    std::string RendererName() const;
    // Seconds the next frame may wait (an event ends the wait): 0 while anything moved or was
    // shown lately, an event came, labels are still prepared ahead, a capture is wanted, a tween
    // runs or waits, or a routine is due within a beat.
    double RestFor(double beat, bool tweening) const;
    // Whether an event came within `milliseconds` (left in the queue).
    static bool EventWithin(int milliseconds);
    static constexpr int QuietBeforeRest = 30; // frames with nothing shown and no event
    static constexpr int RestBeats = 4;        // the longest wait at rest, in beats
    // Makes the labels of a screen loaded since the last call (as the browser does between its
    // frames), so that the screen's first frame, its panels already moving, finds them made.
    void PrepareLoadedScene();
    int FramesShown() const { return framesShown; }
    SDL_Window* Window() const { return window; }

private:
    WindowPresenter() = default;
    void HandleWindowEvent(const SDL_Event& event);
    void StartAfterFirstFrame();
    Vec2 ToScreen(float windowX, float windowY) const;
    void ShowPicture(); // the surface of our own into the window's
    void PresentFrame();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Surface* picture = nullptr; // drawn into by SDL's software renderer, when there is no graphics device
    SmoothScale scale;              // the picture into the window, any part exactly as the whole
    std::vector<SDL_Rect> shownParts;
    draw::FontLibrary fonts;
    std::unique_ptr<draw::SceneRenderer> scene;
    PngCapture capture;
    SdlAudio audio;
    ControllerRumble rumble;
    DesktopUrlOpener urls;
    ClipboardShare share;
    draw::FingerNumbers fingers; // the touch points down, by the pointer numbers the game sees
    bool showAll = true;          // the window needs the whole picture (first frame, exposed, resized)
    bool software = false;        // the window keeps what was shown, so a changed part can be shown alone
    std::vector<SDL_Rect> changed; // parts of the picture drawn since the last show
    std::vector<SDL_Rect> widened; // those parts on the grid of the window's pixels, joined
    bool minimised = false;
    bool quitting = false;
    int framesShown = 0;
    int quietFrames = 0;       // frames in a row that showed nothing and took no event
    bool eventsTaken = false;  // this frame's
    bool startedAfterFirstFrame = false;
    FreshPages windowPixels; // the window's surface, cleared on a thread until the first events are handled
    void StartWhenLight();
    static constexpr double LightFrameMs = 4.0; // a frame's work so far, to start the sound or controllers in it
    static constexpr int StartAtLatest = 600;   // frames after the first shown
    bool controllersStarted = false;
    int framesSinceShown = 0;
    Uint64 frameStart = 0; // when this frame's events were taken
    bool sound = false; // asked for: started in a light frame after the first
    static constexpr double FramePrepareMs = 10.0; // a frame's work up to which a loaded screen is made ready
    static constexpr double StartPrepareMs = 15.0; // the same before the first frame
    int preparedScene = -1;            // the screen whose labels were made ahead last...
    const void* preparedRoot = nullptr; // ...and its first root (the same screen loaded again is new)
};

} // namespace engine::sdl

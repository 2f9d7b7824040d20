// Opening the window and its renderer, turning window events into input, showing frames.
#include "engine/backends/sdl/WindowPresenter.h"

#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/HeadlessPresenter.h"
#include "engine/backends/sdl/WindowStart.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Http.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

// Whether an "accelerated" renderer is OpenGL rasterised on the processor (Mesa's llvmpipe,
// softpipe or swrast).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("swrast") != std::string::npos || text.find("Software Rasterizer") != std::string::npos;
}

// Whether the machine has no graphics device at all, so OpenGL could only be drawn by the
// processor: then trying it (a tenth of a second and more before the first frame, under a virtual
// display) is not worth it. A renderer asked for by name is left to SDL.
bool NoGraphicsDevice() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return false;
#endif
}

// The game's grid in teal on a dark rounded square, painted like every other icon: on a thread
// while the display opens, set on the window once it is made.
class WindowIcon {
public:
    WindowIcon() {
#ifdef QUORREL_NO_THREADS
        Paint();
#else
        worker = std::thread([this] { Paint(); });
#endif
    }
    ~WindowIcon() {
        if (worker.joinable()) worker.join();
    }
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;
    void SetOn(SDL_Window* window) {
        if (worker.joinable()) worker.join();
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Side, Side, 32, Side * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) return;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

private:
    static constexpr int Side = 64;
    void Paint() {
        const draw::CoverageMask plate = draw::SpritePainter::RoundedRect(Side, Side, 14, 0);
        const draw::CoverageMask grid = draw::SpritePainter::Paint(SpriteId::Grid, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const unsigned g = grid.At(x, y), a = plate.At(x, y);
                const unsigned r = (16 * (255 - g) + 38 * g) / 255, gr = (22 * (255 - g) + 198 * g) / 255,
                               b = (38 * (255 - g) + 190 * g) / 255;
                pixels[static_cast<std::size_t>(y) * Side + x] = a << 24 | r << 16 | gr << 8 | b;
            }
    }
    std::vector<Uint32> pixels = std::vector<Uint32>(static_cast<std::size_t>(Side) * Side);
    std::thread worker;
};

} // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const WindowOptions& options, std::string& error) {
    const int sw = Screen::Width(), sh = Screen::Height();
    std::unique_ptr<WindowPresenter> p(new WindowPresenter());
    // While SDL opens the display (mostly waiting for the display server), the fonts are found
    // and loaded and the drawing target's memory is made, each on a thread.
    FontStart fontStart(p->fonts);
    WindowIcon icon;
    PreparedPixels targetPixels(static_cast<std::size_t>(sw) * sh * 4); // the window's 32-bit pixels
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!opened) error = std::string("cannot open a window: ") + SDL_GetError();
    std::string fontError;
    const bool fontsLoaded = fontStart.Finish(fontError);
    EndStartEnvironment(); // no thread of ours reads it now
    if (!opened) return nullptr;
    // Without a display SDL falls back to drivers that draw nowhere: a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string videoDriver = driver ? driver : "";
    if (videoDriver == "offscreen" || videoDriver == "dummy") {
        error = "no display to open a window on";
        return nullptr; // the destructor gives the subsystems back
    }
    if (!fontsLoaded) {
        error = fontError;
        return nullptr;
    }
    int height = options.WindowHeight;
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 800};
    if (height <= 0) height = DefaultHeight(usable.h);
    height = std::max(height, 100);
    const int width = std::max(1, height * sw / sh);
    p->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr; // the destructor gives the subsystem back
    }
    SDL_SetWindowMinimumSize(p->window, 120, 120 * sh / sw);
    // The software renderer shows its frames through the window's surface; handing that to
    // OpenGL as well would only add a processor-drawn copy on a machine without a graphics driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!NoGraphicsDevice())
        p->renderer = SDL_CreateRenderer(p->window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (p->renderer && RasterisesInSoftware(p->renderer)) {
        // OpenGL drawn by the processor (a virtual display, no graphics driver) costs several
        // cores; SDL's own software renderer draws the same frames for a fraction.
        SDL_DestroyRenderer(p->renderer);
        p->renderer = nullptr;
    }
    // In the window's own pixel format, so showing a frame is a plain scaled copy, not a
    // conversion of every pixel first (which the software renderer would do).
    Uint32 format = SDL_GetWindowPixelFormat(p->window);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGB888;
    if (!p->renderer) {
        // Drawn by the processor: into a picture of our own, which the window is shown from part
        // by part. The window's surface is fresh memory too: its pages are made on a thread while
        // the first frame is drawn.
        SDL_Surface* shown = SDL_BYTESPERPIXEL(format) == 4 ? SDL_GetWindowSurface(p->window) : nullptr;
        if (shown && shown->format->format == format) {
            targetPixels.Use([&] { p->picture = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, format); });
            p->renderer = p->picture ? SDL_CreateSoftwareRenderer(p->picture) : nullptr;
            if (p->renderer) p->windowPixels.Clear(shown->pixels, static_cast<std::size_t>(shown->pitch) * shown->h);
        }
        if (!p->renderer) {
            if (p->picture) SDL_FreeSurface(std::exchange(p->picture, nullptr));
            p->renderer = SDL_CreateRenderer(p->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    icon.SetOn(p->window);
    if (!p->picture) {
        targetPixels.Use([&] {
            p->target = p->renderer ? SDL_CreateTexture(p->renderer, format, SDL_TEXTUREACCESS_TARGET, sw, sh) : nullptr;
            if (!p->target && p->renderer)
                p->target = SDL_CreateTexture(p->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
        });
        if (!p->target) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetTextureScaleMode(p->target, SDL_ScaleModeBest);
    }
    p->software = p->RendererName() == "software";
    p->scene = std::make_unique<draw::SceneRenderer>(p->renderer, p->fonts, sw, sh);
    // The sound starts in a light frame after the first (see StartWhenLight); cues asked for
    // before then wait for it.
    p->sound = options.Sound;
    if (p->sound) Services::SetAudio(&p->audio);
    Services::SetVibration(&p->rumble);
    Services::SetUrl(&p->urls);
    Services::SetShare(&p->share);
    Capture::SetBackend(&p->capture);
    Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) + ", renderer " + p->RendererName() +
              (p->sound ? "" : ", no sound"));
    return p;
}

WindowPresenter::~WindowPresenter() {
    windowPixels.Stop();
    if (scene) {
        Capture::SetBackend(nullptr);
        Services::SetAudio(nullptr);
        Services::SetVibration(nullptr);
        Services::SetUrl(nullptr);
        Services::SetShare(nullptr);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    scene.reset();
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (picture) SDL_FreeSurface(picture);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string WindowPresenter::RendererName() const {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "none";
}

Vec2 WindowPresenter::ToScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    if (picture) SDL_GetWindowSizeInPixels(window, &ow, &oh);
    else SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Events come in window points; the picture is placed in output pixels (they differ on HiDPI).
    const float fx = static_cast<float>(ow) / std::max(1, ww), fy = static_cast<float>(oh) / std::max(1, wh);
    return draw::Letterbox::Fit(ow, oh, scene->Width(), scene->Height()).ToScreen(windowX * fx, windowY * fy, scene->Height());
}

void WindowPresenter::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: quitting = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Input::QueueAppPause(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Input::QueueAppPause(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        Input::QueueAppPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimised) Input::QueueAppPause(false);
        minimised = false;
        showAll = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN: showAll = true; break;
    default: break;
    }
}

bool WindowPresenter::PollEvents() {
    frameStart = SDL_GetPerformanceCounter();
    windowPixels.Stop(); // SDL may replace the window's surface while it handles events
    if (framesShown > 0 && !startedAfterFirstFrame) StartAfterFirstFrame();
    // A cue asked for starts the sound now, light frame or not.
    if (startedAfterFirstFrame && sound && audio.NotStarted() && audio.CueWaiting()) audio.OpenAhead();
    capture.Deliver();
    rumble.Update();
    SDL_Event e;
    eventsTaken = false;
    while (SDL_PollEvent(&e)) {
        eventsTaken = true;
        switch (e.type) {
        case SDL_QUIT: quitting = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive again as finger events; take them there.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePointerDown(ToScreen(e.button.x, e.button.y));
            else Input::QueuePointerUp(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            const Vec2 at = ToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
            // Each finger presses and releases on its own: two thumbs on two tiles are two taps.
            if (e.type == SDL_FINGERDOWN) {
                Input::QueuePointerDown(at, fingers.Down(e.tfinger.touchId, e.tfinger.fingerId));
            } else if (const int number = fingers.Up(e.tfinger.touchId, e.tfinger.fingerId); number != 0) {
                Input::QueuePointerUp(at, number);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::QueueBackKey();
            break;
        case SDL_APP_WILLENTERBACKGROUND: Input::QueueAppPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Input::QueueAppPause(false); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            scene->Invalidate();
            showAll = true;
            break;
        default: break;
        }
    }
    return !quitting;
}

void WindowPresenter::Draw() {
    if (minimised && !capture.Wanted()) return;
    if (!picture) SDL_SetRenderTarget(renderer, target);
    // Every shown frame is drawn, so a picture stretched roughly while it moves is drawn smoothly
    // the frame it comes to rest; a captured frame is smooth throughout. Into a picture of our
    // own, pictures in motion are blended straight into it (one pass, no stretched copy first).
    scene->StretchRoughlyInMotion(software && !capture.Wanted());
    if (picture) scene->DrawTransformedInto(capture.Wanted() ? nullptr : picture);
    if (scene->Draw(true)) changed.insert(changed.end(), scene->Redrawn().begin(), scene->Redrawn().end());
}

void WindowPresenter::Present() {
    const int shownBefore = framesShown;
    const bool captured = capture.Wanted();
    PresentFrame();
    const bool quiet = framesShown == shownBefore && !eventsTaken && !captured && !scene->Labels().PreparedAhead();
    quietFrames = quiet ? quietFrames + 1 : 0;
}

void WindowPresenter::PresentFrame() {
    if (capture.Wanted()) {
        if (!picture) SDL_SetRenderTarget(renderer, target);
        capture.TakeFrame(ReadFrame(renderer, scene->Width(), scene->Height(), capture.FrameToFill(scene->Width(), scene->Height())));
    }
    if (picture) {
        if (!minimised && (showAll || !changed.empty())) {
            windowPixels.Stop();
            ShowPicture();
            showAll = false;
            changed.clear();
            ++framesShown;
        }
        StartWhenLight();
        return;
    }
    if (minimised || (!showAll && changed.empty())) {
        // SDL maps each touch into the output of the renderer's current target as it arrives:
        // between frames that is the window's, or every finger would land three times too far.
        if (SDL_GetRenderTarget(renderer)) {
            windowPixels.Stop();
            SDL_SetRenderTarget(renderer, nullptr);
        }
        StartWhenLight();
        return;
    }
    windowPixels.Stop();
    SDL_SetRenderTarget(renderer, nullptr);
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const draw::Letterbox box = draw::Letterbox::Fit(ow, oh, scene->Width(), scene->Height());
    if (showAll || !software) {
        // Only the bars need clearing: the picture covers the rest.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        const SDL_FRect bars[4] = {{0, 0, box.X, static_cast<float>(oh)},
                                   {box.X + box.Width, 0, ow - box.X - box.Width, static_cast<float>(oh)},
                                   {0, 0, static_cast<float>(ow), box.Y},
                                   {0, box.Y + box.Height, static_cast<float>(ow), oh - box.Y - box.Height}};
        for (const SDL_FRect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(renderer, &bar);
        const SDL_FRect dst{box.X, box.Y, box.Width, box.Height};
        SDL_RenderCopyF(renderer, target, nullptr, &dst);
    } else {
        // The window still shows the rest: scale just the parts drawn again into place, each
        // widened to the grid on which source and window pixels line up, so a part is sampled
        // exactly as it is in a whole copy and no seam shows where it meets the rest. Widened
        // parts that overlap are joined first, so no pixel is scaled twice (where the grid is
        // coarse, a part widens to a strip of the whole height, and the parts of a frame to
        // several strips over one another).
        const int sw = scene->Width(), sh = scene->Height();
        const int bw = static_cast<int>(box.Width), bh = static_cast<int>(box.Height);
        const int gx = std::gcd(sw, bw), gy = std::gcd(sh, bh);
        const int stepX = sw / gx, stepY = sh / gy; // source pixels a grid cell, across and down
        widened.clear();
        for (const SDL_Rect& part : changed) {
            int x0 = part.x / stepX * stepX, x1 = std::min(sw, (part.x + part.w + stepX - 1) / stepX * stepX);
            int y0 = part.y / stepY * stepY, y1 = std::min(sh, (part.y + part.h + stepY - 1) / stepY * stepY);
            if (x1 > x0 && y1 > y0) widened.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        draw::SceneRenderer::MergeOverlaps(widened); // grid cells joined stay grid cells
        long long area = 0;
        for (const SDL_Rect& src : widened) area += static_cast<long long>(src.w) * src.h;
        // Parts widened to most of the picture (a coarse grid): the whole copy is cheaper (one
        // stretch instead of several) and the same pixels; the bars are as they were.
        if (area * 2 > static_cast<long long>(sw) * sh) {
            widened.clear();
            const SDL_FRect dst{box.X, box.Y, box.Width, box.Height};
            SDL_RenderCopyF(renderer, target, nullptr, &dst);
        }
        for (const SDL_Rect& src : widened) {
            const SDL_Rect dst{static_cast<int>(box.X) + src.x / stepX * (bw / gx), static_cast<int>(box.Y) + src.y / stepY * (bh / gy),
                               src.w / stepX * (bw / gx), src.h / stepY * (bh / gy)};
            SDL_RenderCopy(renderer, target, &src, &dst);
        }
    }
    SDL_RenderPresent(renderer);
    showAll = false;
    changed.clear();
    ++framesShown;
    StartWhenLight();
}

// The changed places of the picture, as the window pixels they reach, scaled into the window's
// surface and sent to the display; the whole picture and the bars when the window needs all of
// it (first frame, exposed, resized) or nearly all of it changed.
void WindowPresenter::ShowPicture() {
    SDL_Surface* shown = SDL_GetWindowSurface(window); // made again by SDL after a resize
    if (!shown || shown->format->format != picture->format->format) return;
    SDL_RenderFlush(renderer); // the picture whole, before it is read
    const draw::Letterbox box = draw::Letterbox::Fit(shown->w, shown->h, picture->w, picture->h);
    const int bx = static_cast<int>(box.X), by = static_cast<int>(box.Y);
    const int bw = static_cast<int>(box.Width), bh = static_cast<int>(box.Height);
    scale.Set(picture->w, picture->h, bw, bh);
    shownParts.clear();
    bool whole = showAll;
    if (!whole) {
        for (const SDL_Rect& part : changed)
            if (const SDL_Rect reach = scale.Reach(part); reach.w > 0) shownParts.push_back(reach);
        draw::SceneRenderer::MergeOverlaps(shownParts);
        long long area = 0;
        for (const SDL_Rect& part : shownParts) area += static_cast<long long>(part.w) * part.h;
        whole = area * 10 > static_cast<long long>(bw) * bh * 9;
    }
    if (whole) {
        const SDL_Rect bars[4] = {{0, 0, bx, shown->h},
                                  {bx + bw, 0, shown->w - bx - bw, shown->h},
                                  {0, 0, shown->w, by},
                                  {0, by + bh, shown->w, shown->h - by - bh}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, SDL_MapRGB(shown->format, 0, 0, 0));
        scale.Run(picture, shown, {bx, by}, {0, 0, bw, bh});
        SDL_UpdateWindowSurface(window);
        return;
    }
    for (SDL_Rect& part : shownParts) {
        scale.Run(picture, shown, {bx, by}, part);
        part.x += bx;
        part.y += by;
    }
    if (!shownParts.empty()) SDL_UpdateWindowSurfaceRects(window, shownParts.data(), static_cast<int>(shownParts.size()));
}

double WindowPresenter::RestFor(double beat, bool tweening) const {
    if (quietFrames < QuietBeforeRest || capture.Wanted() || tweening) return 0;
    // A routine's wait ends at its game time; at rest the game's time runs as the real one.
    const double most = RestBeats * beat, due = World::Get().Routines().NextWake() - Time::Now();
    return due <= beat ? 0 : std::min(most, due);
}

bool WindowPresenter::EventWithin(int milliseconds) {
    // With a joystick attached SDL would look for its events every millisecond while waiting:
    // then a beat's sleep at a time, and a look at the queue.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) {
        SDL_Delay(static_cast<Uint32>(std::min(milliseconds, 16)));
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

FrameTime WaitForFrame(Presenter* window, FramePacer& pacer, bool tweening) {
    const auto* shown = dynamic_cast<const WindowPresenter*>(window);
    const double rest = shown ? shown->RestFor(pacer.Period(), tweening) : 0;
    if (rest <= 0) return pacer.Wait();
    return pacer.WaitAtRest(rest, &WindowPresenter::EventWithin);
}

void WindowPresenter::PrepareLoadedScene() {
    const World& world = World::Get();
    const std::vector<SceneObject*> roots = world.Roots();
    const void* first = roots.empty() ? nullptr : roots.front();
    if (world.ActiveSceneIndex() == preparedScene && first == preparedRoot) return;
    preparedScene = world.ActiveSceneIndex();
    preparedRoot = first;
    // A screen loaded at a frame's end takes what is left of that frame; the first screen, made
    // before the first frame, a start's share.
    const double spent = framesShown == 0 ? 0
                                          : static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                                                static_cast<double>(SDL_GetPerformanceFrequency());
    scene->PrepareScene(framesShown == 0 ? StartPrepareMs : std::max(0.0, FramePrepareMs - spent));
}

void PrepareLoadedScene(Presenter* window) {
    if (auto* shown = dynamic_cast<WindowPresenter*>(window)) shown->PrepareLoadedScene();
}

void WindowPresenter::StartAfterFirstFrame() {
    startedAfterFirstFrame = true;
    // What the first frame did not need is loaded once the first picture is shown, off the main
    // thread. (The sound waits for a light frame: see StartWhenLight.)
    Http::LoadAhead();
    // A frame of the screen's size kept ready for a capture (a share), made on the capture's
    // thread: during the first frame its fresh memory held the drawing up.
    capture.KeepFrameReady(scene->Width(), scene->Height());
}

// The sound and then the controllers (for rumble) start in light frames after the first. The
// sound's start on its thread (loading the mixer, synthesising the cues) holds the main thread's
// work up meanwhile (both take fresh memory: a screen's entrance frames took a third longer), and
// reading the input devices takes a few milliseconds, which a screen's first frame and the
// frames of its entrance cannot spare; the controllers not while the sound is still starting
// either: loading a library at the same time holds them up several times over. A cue asked for
// starts the sound at once (see PollEvents), and a screen never light enough has both started
// after some seconds all the same.
void WindowPresenter::StartWhenLight() {
    if (controllersStarted || !startedAfterFirstFrame) return;
    ++framesSinceShown;
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    const bool late = framesSinceShown >= StartAtLatest;
    if (sound && audio.NotStarted()) {
        if (ms < LightFrameMs || late) audio.OpenAhead();
        return;
    }
    if (!late && (ms >= LightFrameMs || (sound && audio.Starting()))) return;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // no controllers is fine: no rumble
    controllersStarted = true;
}

} // namespace engine::sdl

// The offscreen presenter, and reading a drawn frame back as RGB rows.
#include "engine/backends/sdl/HeadlessPresenter.h"

#include "engine/platform/Capture.h"
#include "engine/core/Screen.h"
#include "engine/platform/Services.h"

#include <SDL.h>

namespace engine::sdl {

std::shared_ptr<RgbFrame> ReadFrame(SDL_Renderer* renderer, int width, int height, std::shared_ptr<RgbFrame> into) {
    auto frame = into ? std::move(into) : std::make_shared<RgbFrame>();
    frame->Width = width;
    frame->Height = height;
    frame->Pixels.resize(static_cast<std::size_t>(width) * height * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->Pixels.data(), width * 3) != 0) {
        frame->Width = frame->Height = 0;
        frame->Pixels.clear();
    }
    return frame;
}

std::unique_ptr<HeadlessPresenter> HeadlessPresenter::Create(std::string& error) {
    std::unique_ptr<HeadlessPresenter> p(new HeadlessPresenter());
    // Only for the clipboard of the share stand-in; drawing needs no video driver at all.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* before = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const std::string saved = before ? before : "";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        p->videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, before ? saved.c_str() : nullptr);
    } else {
        p->videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!p->fonts.Load(error)) return nullptr;
    const int w = Screen::Width(), h = Screen::Height();
    p->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    p->renderer = p->surface ? SDL_CreateSoftwareRenderer(p->surface) : nullptr;
    if (!p->renderer) {
        error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    p->scene = std::make_unique<draw::SceneRenderer>(p->renderer, p->fonts, w, h);
    Capture::SetBackend(&p->capture);
    Services::SetShare(&p->share);
    return p;
}

HeadlessPresenter::~HeadlessPresenter() {
    if (scene) {
        Capture::SetBackend(nullptr);
        Services::SetShare(nullptr);
    }
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessPresenter::Draw() {
    // The surface keeps the last picture, so an unchanged frame need not be drawn again.
    scene->Draw(true);
    drawnThisFrame = true;
    ++framesDrawn;
}

void HeadlessPresenter::Settle() {
    if (capture.Wanted()) {
        // Asked for after this frame's drawing was skipped: draw the frame as it stands now.
        if (!drawnThisFrame) Draw();
        capture.TakeFrame(ReadFrame(renderer, scene->Width(), scene->Height()));
    }
    capture.Settle();
    drawnThisFrame = false;
}

std::shared_ptr<RgbFrame> HeadlessPresenter::Snapshot() const {
    return ReadFrame(renderer, scene->Width(), scene->Height());
}

} // namespace engine::sdl

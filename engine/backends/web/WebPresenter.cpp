#include "engine/backends/web/WebPresenter.h"

#include "engine/backends/web/JsBridge.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"

#include <SDL.h>

namespace engine::web {

std::unique_ptr<WebPresenter> WebPresenter::Create(const std::string& fontFolder, std::string& error) {
    std::unique_ptr<WebPresenter> p(new WebPresenter());
    if (!p->fonts.LoadFiles(fontFolder + "/DejaVuSans.ttf", fontFolder + "/DejaVuSans-Bold.ttf", error)) return nullptr;
    const int w = Screen::Width(), h = Screen::Height();
    // Bytes in the canvas's own order (red, green, blue, alpha), so a part is copied as it is.
    p->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    p->renderer = p->surface ? SDL_CreateSoftwareRenderer(p->surface) : nullptr;
    if (!p->renderer) {
        error = std::string("cannot make the drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(p->surface, nullptr, SDL_MapRGBA(p->surface->format, 0, 0, 0, 255));
    p->scene = std::make_unique<sdl::SceneRenderer>(p->renderer, p->fonts, w, h);
    Services::SetAudio(&p->audio);
    Services::SetVibration(&p->vibration);
    Services::SetUrl(&p->urls);
    Services::SetShare(&p->share);
    Capture::SetBackend(&p->capture);
    return p;
}

WebPresenter::~WebPresenter() {
    if (scene) {
        Capture::SetBackend(nullptr);
        Services::SetAudio(nullptr);
        Services::SetVibration(nullptr);
        Services::SetUrl(nullptr);
        Services::SetShare(nullptr);
    }
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

void WebPresenter::Draw() {
    if (scene->Draw(true)) changed.insert(changed.end(), scene->Redrawn().begin(), scene->Redrawn().end());
}

std::shared_ptr<RgbPixels> WebPresenter::Snapshot() const {
    auto frame = std::make_shared<RgbPixels>();
    frame->Width = scene->Width();
    frame->Height = scene->Height();
    frame->Pixels.resize(static_cast<std::size_t>(frame->Width) * frame->Height * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->Pixels.data(), frame->Width * 3) != 0) {
        frame->Width = frame->Height = 0;
        frame->Pixels.clear();
    }
    return frame;
}

void WebPresenter::Present() {
    if (capture.Wanted()) capture.TakeFrame(Snapshot());
    const int w = scene->Width(), h = scene->Height();
    if (showAll) {
        quorrel_js_blit(surface->pixels, surface->pitch, w, h, 0, 0, w, h);
    } else {
        for (const SDL_Rect& part : changed) {
            SDL_Rect r = part;
            const SDL_Rect all{0, 0, w, h};
            if (!SDL_IntersectRect(&r, &all, &r)) continue;
            quorrel_js_blit(surface->pixels, surface->pitch, w, h, r.x, r.y, r.w, r.h);
        }
    }
    if (showAll || !changed.empty()) ++framesShown;
    showAll = false;
    shownOnce = true;
    changed.clear();
}

void WebPresenter::Between() {
    // The first frame goes out before any of this; then one cue a frame until all are made.
    if (shownOnce) audio.Step();
    capture.Step(WebCapture::BudgetSeconds);
}

} // namespace engine::web

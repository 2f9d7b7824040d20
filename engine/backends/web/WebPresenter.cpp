#include "engine/backends/web/WebPresenter.h"

#include "engine/backends/web/JsBridge.h"
#include "engine/core/World.h"
#include "engine/platform/Capture.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Services.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace engine::web {

bool WebPresenter::OpenWebGl(int w, int h) {
    if (!quorrel_js_webgl_wanted()) return false;
    // The page takes pointer events and keys itself; SDL's own listeners stay on the canvas.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted = true;
    window = SDL_CreateWindow("Quorrel", 0, 0, w, h, SDL_WINDOW_OPENGL);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer) target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target && RendererName() == "opengles2") return true;
    Log::Info(std::string("No WebGL drawing (") + SDL_GetError() + "); drawing in software");
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    target = nullptr;
    renderer = nullptr;
    window = nullptr;
    return false;
}

std::string WebPresenter::RendererName() const {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "none";
}

std::unique_ptr<WebPresenter> WebPresenter::Create(const std::string& fontFolder, std::string& error) {
    std::unique_ptr<WebPresenter> p = Begin(fontFolder, error);
    return p && p->Finish(error) ? std::move(p) : nullptr;
}

std::unique_ptr<WebPresenter> WebPresenter::Begin(const std::string& fontFolder, std::string& error) {
    std::unique_ptr<WebPresenter> p(new WebPresenter());
    if (!p->fonts.LoadFiles(fontFolder + "/DejaVuSans.ttf", fontFolder + "/DejaVuSans-Bold.ttf", error)) return nullptr;
    return p;
}

void WebPresenter::WarmFonts() {
    for (const bool bold : {false, true})
        if (TTF_Font* font = fonts.Font(16, bold))
            if (SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, "0", SDL_Color{255, 255, 255, 255})) SDL_FreeSurface(glyph);
}

bool WebPresenter::Finish(std::string& error) {
    WebPresenter* p = this;
    const int w = Screen::Width(), h = Screen::Height();
    if (p->OpenWebGl(w, h)) {
        SDL_SetRenderTarget(p->renderer, p->target);
        SDL_SetRenderDrawColor(p->renderer, 0, 0, 0, 255);
        SDL_RenderClear(p->renderer);
    } else {
        // The desktop's format, for which SDL's blits from the (ARGB) textures have their fast
        // paths; a part shown is turned into the canvas's byte order on the way (Show). Its
        // pixels are left as they come: the first frame is drawn whole, over all of them, and
        // clearing a screen's worth of memory (twice: SDL's clear and a black fill) was most
        // of the start's longest step.
        p->surfacePixels.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h]);
        p->surface = p->surfacePixels ? SDL_CreateRGBSurfaceWithFormatFrom(p->surfacePixels.get(), w, h, 32, w * 4,
                                                                           SDL_PIXELFORMAT_RGB888)
                                      : nullptr;
        p->renderer = p->surface ? SDL_CreateSoftwareRenderer(p->surface) : nullptr;
        if (!p->renderer) {
            error = std::string("cannot make the drawing surface: ") + (p->surfacePixels ? SDL_GetError() : "out of memory");
            return false;
        }
    }
    Log::Info("Drawing with " + p->RendererName());
    // The frame kept ready for a capture grows a piece a frame once the first menu is at rest
    // (Between), not in the start.
    p->ready = std::make_shared<RgbPixels>();
    p->ready->Pixels.reserve(static_cast<std::size_t>(w) * h * 4);
    p->scene = std::make_unique<draw::SceneRenderer>(p->renderer, p->fonts, w, h);
    if (p->surface) p->scene->DrawTransformedInto(p->surface);
    Services::SetAudio(&p->audio);
    Services::SetVibration(&p->vibration);
    Services::SetUrl(&p->urls);
    Services::SetShare(&p->share);
    Capture::SetBackend(&p->capture);
    return true;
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
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WebPresenter::Draw() {
    if (window) {
        // SDL's own window events (resizes, visibility) are not the game's: the page tells those.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetRenderTarget(renderer, target);
    }
    // The first frame is drawn a band at a time with its putting on the canvas (RevealStep).
    if (surface && !shownOnce) {
        scene->BeginBands();
        return;
    }
    // Only the places that changed go to the canvas, even when the frame was drawn whole.
    if (scene->Draw(true)) changed.insert(changed.end(), scene->Changed().begin(), scene->Changed().end());
}

// The picture as it is, four bytes a pixel (red, green, blue and one left out): a plain copy,
// so the frame of a capture pays no conversion; the encoder takes the colours out row by row.
std::shared_ptr<RgbPixels> WebPresenter::Snapshot() const {
    // The frame kept ready (grown once the first menu is at rest, given back once its capture is
    // written) spares the capture's frame the cost of fresh memory for a whole screen.
    std::shared_ptr<RgbPixels> frame;
    if (ready && ready.use_count() == 1) frame = ready;
    else frame = std::make_shared<RgbPixels>();
    if (!ready) ready = frame;
    frame->Width = scene->Width();
    frame->Height = scene->Height();
    frame->Channels = 4;
    const std::size_t row = static_cast<std::size_t>(frame->Width) * 4;
    frame->Pixels.resize(row * frame->Height);
    if (surface && canvasPixels.size() == static_cast<std::size_t>(frame->Width) * frame->Height) {
        // What the canvas shows is already in red, green, blue order.
        std::memcpy(frame->Pixels.data(), canvasPixels.data(), frame->Pixels.size());
        return frame;
    }
    if (surface) {
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, frame->Pixels.data(), static_cast<int>(row)) != 0) {
            frame->Width = frame->Height = 0;
            frame->Pixels.clear();
        }
        return frame;
    }
    if (target) SDL_SetRenderTarget(renderer, target);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, frame->Pixels.data(), static_cast<int>(row)) != 0) {
        frame->Width = frame->Height = 0;
        frame->Pixels.clear();
    }
    return frame;
}

// Copies a part of the picture into the canvas's byte order (red, green, blue, opaque) and puts
// on the canvas only the pixels in it that differ from what the canvas shows: a part is where
// something may have changed (a running clock's whole card, a tile's whole punch), and putting
// pixels on the canvas costs the browser several times the turn. Nothing is put when nothing
// differs; with `whole`, all of the part is put (the canvas lost its picture).
void WebPresenter::Show(const SDL_Rect& r, bool whole) {
    const int w = scene->Width(), h = scene->Height();
    if (canvasPixels.size() != static_cast<std::size_t>(w) * h) canvasPixels.assign(static_cast<std::size_t>(w) * h, 0xff000000u);
    int top = r.y + r.h, bottom = r.y - 1, left = r.x + r.w, right = r.x - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        std::uint32_t* to = canvasPixels.data() + static_cast<std::size_t>(y) * w;
        int first = r.x + r.w, last = r.x - 1; // the row's first and last differing pixel
        int x = r.x;
#ifdef __wasm_simd128__
        // Four pixels at a time: blue and red change places, alpha is set (a whole frame's
        // swizzle is a few milliseconds one pixel at a time).
        const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xff000000u));
        for (; x + 4 <= r.x + r.w; x += 4) {
            const v128_t p = wasm_v128_load(from + x);
            const v128_t turned = wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque);
            const v128_t was = wasm_v128_load(to + x);
            if (wasm_v128_any_true(wasm_v128_xor(turned, was))) {
                wasm_v128_store(to + x, turned);
                if (first > x) first = x;
                last = x + 3;
            }
        }
#endif
        for (; x < r.x + r.w; ++x) {
            const std::uint32_t p = from[x]; // 0xXXRRGGBB
            const std::uint32_t turned = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            if (to[x] != turned) {
                to[x] = turned;
                if (first > x) first = x;
                last = x;
            }
        }
        if (last >= first) {
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    if (whole) top = r.y, bottom = r.y + r.h - 1, left = r.x, right = r.x + r.w - 1;
    if (bottom < top) return;
    quorrel_js_blit(canvasPixels.data(), w * 4, w, h, left, top, right - left + 1, bottom - top + 1);
}

void WebPresenter::Present() {
    const int w = scene->Width(), h = scene->Height();
    if (window) {
        // The canvas keeps its last picture until it is drawn again: only a changed frame is shown.
        if (showAll || !changed.empty()) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, target, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            quorrel_js_presented(w, h);
            ++framesShown;
        }
    } else if (showAll && !shownOnce) {
        revealNext = 0; // RevealStep puts it, behind the loading screen
    } else if (showAll) {
        Show(SDL_Rect{0, 0, w, h}, true);
    } else {
        for (const SDL_Rect& part : changed) {
            SDL_Rect r = part;
            const SDL_Rect all{0, 0, w, h};
            if (SDL_IntersectRect(&r, &all, &r)) Show(r, false);
        }
    }
    if (!window && !Revealing() && (showAll || !changed.empty())) {
        quorrel_js_blit_done();
        ++framesShown;
    }
    // After the parts were shown, so the capture is of this frame.
    if (capture.Wanted()) capture.TakeFrame(Snapshot());
    showAll = false;
    shownOnce = true;
    changed.clear();
}

bool WebPresenter::PrepareScreen(double budgetMs) {
    // The picture as the canvas shows it (black until the first frame), a piece a step: the
    // first frame only puts the pixels in.
    const std::size_t pixels = static_cast<std::size_t>(scene->Width()) * scene->Height();
    if (surface && canvasPixels.size() < pixels) {
        canvasPixels.reserve(pixels);
        canvasPixels.resize(std::min(pixels, canvasPixels.size() + GrowStepBytes / 4), 0xff000000u);
        return false;
    }
    if (!scene->PrepareLabels(budgetMs)) return false;
    // Then the shapes and icons at the sizes the first frame draws them (about 10 ms at 1x in
    // that frame): a step that ended before its budget made all of them.
    if (sceneSteps < MaxSceneSteps) {
        const auto began = std::chrono::steady_clock::now();
        scene->PrepareScene(budgetMs);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        sceneSteps = took.count() < budgetMs ? MaxSceneSteps : sceneSteps + 1;
        if (sceneSteps < MaxSceneSteps) return false;
    }
    const std::vector<SceneObject*> roots = World::Get().Roots();
    preparedScene = World::Get().ActiveSceneIndex();
    preparedRoot = roots.empty() ? nullptr : roots.front();
    return true;
}

bool WebPresenter::RevealStep(double budgetMs) {
    if (!Revealing()) return true;
    const int w = scene->Width(), h = scene->Height();
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
    do {
        const int rows = std::min(RevealRows, h - revealNext);
        scene->DrawBand(rows);
        Show(SDL_Rect{0, revealNext, w, rows}, true);
        revealNext += rows;
        quorrel_js_blit_hidden(revealNext >= h ? 1 : 0);
    } while (revealNext < h && std::chrono::steady_clock::now() < until);
    if (revealNext < h) return false;
    revealNext = -1;
    ++framesShown;
    return true;
}

void WebPresenter::Between() {
    // A screen loaded at the end of this frame: its labels are made now, in this light frame,
    // rather than all in its first frame with everything else it does there.
    const World& world = World::Get();
    const std::vector<SceneObject*> roots = world.Roots();
    const void* first = roots.empty() ? nullptr : roots.front();
    if (world.ActiveSceneIndex() != preparedScene || first != preparedRoot) {
        preparedScene = world.ActiveSceneIndex();
        preparedRoot = first;
        scene->PrepareLabels();
    }
    // The first frame goes out before any of this; then one cue a frame until all are made,
    // and the capture's frame grows to a screen's size, a few megabytes a frame.
    if (shownOnce && soundMayStart) {
        audio.Step();
        const std::size_t whole = static_cast<std::size_t>(scene->Width()) * scene->Height() * 4;
        if (ready && ready.use_count() == 1 && ready->Pixels.size() < whole)
            ready->Pixels.resize(std::min(whole, ready->Pixels.size() + GrowStepBytes));
    }
    capture.Step(WebCapture::BudgetSeconds);
}

} // namespace engine::web

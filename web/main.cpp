// quorrel in a browser page: sets the platform up from the page (viewport, safe area, data in
// IndexedDB) and runs one frame per animation frame of the browser. The page's script (web/
// quorrel-page.js) calls the functions exported here for input, visibility, back and the test
// hook's dump.
#include "app/AdsScenario.h"
#include "app/DumpWriter.h"
#include "app/Options.h"
#include "app/ScenarioExtensions.h"
#include "engine/backends/web/FileSync.h"
#include "engine/backends/web/JsBridge.h"
#include "engine/backends/web/WebPresenter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "history/GameHistory.h"
#include "scenes/Scenes.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* DataFolder = "/data";
constexpr const char* FontFolder = "/fonts";
constexpr float MaxStep = 0.1f; // a stall (a tab in the background) is not a leap in game time

struct Page {
    std::unique_ptr<web::WebPresenter> Presenter;
    std::unique_ptr<web::FileSync> Files;
    double LastFrame = 0;
    bool Quit = false;
    // Working time of each frame (milliseconds) and the scene it ran in, for the benchmarks.
    std::vector<float> FrameMs;
    std::vector<int> FrameScene;
};

Page& P() {
    static Page page;
    return page;
}

// The screen the game sees: as wide as the phone profile, as tall as the viewport's shape (within
// the shapes phones have), with the page's safe area; a landscape or square viewport (a desktop
// browser) gets the default phone, letterboxed by the page.
DeviceProfile ProfileForViewport() {
    double v[6] = {};
    quorrel_js_viewport(v);
    DeviceProfile p = Screen::Default();
    const double vw = v[0], vh = v[1];
    if (!(vw > 0 && vh > 0)) return p;
    const double aspect = vh / vw;
    if (aspect < 1.6 || aspect > 2.4) return p;
    p.Name = "browser";
    p.Width = 1080;
    p.Height = static_cast<int>(std::lround(p.Width * aspect / 2)) * 2;
    const double scale = p.Width / vw; // screen pixels per CSS pixel
    auto px = [&](double css) { return static_cast<float>(std::clamp(css * scale, 0.0, p.Height / 4.0)); };
    const float top = px(v[2]), right = px(v[3]), bottom = px(v[4]), left = px(v[5]);
    p.SafeArea = Rect{left, bottom, p.Width - left - right, p.Height - top - bottom};
    p.Dpi = static_cast<float>(160.0 * scale); // a CSS pixel is the phone's dp
    return p;
}

void Frame() {
    Page& page = P();
    if (page.Quit) return;
    const double now = emscripten_get_now();
    const float dt = page.LastFrame == 0 ? 1.0f / 60.0f
                                         : std::clamp(static_cast<float>((now - page.LastFrame) / 1000.0), 0.0f, MaxStep);
    page.LastFrame = now;
    FrameLoop::Step(dt, page.Presenter.get(), true);
    page.Presenter->Between();
    page.Files->Check();
    const double worked = emscripten_get_now() - now;
    if (page.FrameMs.size() < 200000) {
        page.FrameMs.push_back(static_cast<float>(worked));
        page.FrameScene.push_back(World::Get().ActiveSceneIndex());
    }
    if (App::QuitRequested()) {
        page.Quit = true;
        Preferences::SaveIfDirty();
        GameHistory::Flush();
        page.Files->SyncNow();
        emscripten_cancel_main_loop();
        quorrel_js_quit();
    }
}

// A link with a friend's challenge opens its game's lobby once the main menu has started (as the
// desktop's --challenge does); a code that is not one leaves the player on the main menu with a
// note that says why.
void OpenChallenge(Page& page) {
    char code[256] = {};
    quorrel_js_challenge(code, sizeof code);
    if (!code[0]) return;
    const auto read = ChallengeCode::Decode(code);
    if (!read.Value) {
        Notes::Show(read.Error);
        return;
    }
    Challenges::Accept(*read.Value);
    World::Get().LoadScene(2);
    FrameLoop::Step(1.0f / 60.0f, page.Presenter.get(), false);
}

} // namespace

extern "C" {

// A press or release at a point of the canvas, in CSS pixels from its top left, with the
// canvas's size in CSS pixels.
EMSCRIPTEN_KEEPALIVE void quorrel_pointer(int down, double x, double y, double width, double height) {
    if (!(width > 0 && height > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    const Vec2 at{static_cast<float>(x / width * Screen::Width()),
                  static_cast<float>(Screen::Height() - y / height * Screen::Height())};
    if (down) Input::QueuePointerDown(at);
    else Input::QueuePointerUp(at);
}

EMSCRIPTEN_KEEPALIVE void quorrel_back() { Input::QueueBackKey(); }

// The page went hidden (another tab, the phone's home screen, closing) or came back. Hidden is
// the app going to the background: the game hears it in a frame run now (the browser runs no
// animation frames for a hidden page), and whatever is unsaved is saved and synced.
EMSCRIPTEN_KEEPALIVE void quorrel_visibility(int hidden) {
    Page& page = P();
    if (!page.Presenter || page.Quit) return;
    Input::QueueAppPause(hidden != 0);
    if (hidden) {
        FrameLoop::Step(0.0f, page.Presenter.get(), false);
        Preferences::SaveIfDirty();
        GameHistory::Flush();
        page.Files->SyncNow();
    } else {
        page.LastFrame = 0; // the time away is not game time
        page.Presenter->ShowAll();
    }
}

// The canvas was given a new size or lost its picture: the next frame copies all of it.
EMSCRIPTEN_KEEPALIVE void quorrel_repaint() {
    if (P().Presenter) P().Presenter->ShowAll();
}

// The runner's dump as JSON (the page's test hook); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* quorrel_dump() {
    const std::string text = quorrel::DumpWriter::State().dump();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The deals of every game for the table of seeds, as the native build prints them (the test that
// both builds deal alike compares the two); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* quorrel_deal_table() {
    const std::string text = Deal::Table();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

EMSCRIPTEN_KEEPALIVE char* quorrel_prefs() {
    const std::string text = quorrel::DumpWriter::Preferences().dump();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Frame working times so far (benchmarks): count, and pointers to the times and scenes.
EMSCRIPTEN_KEEPALIVE int quorrel_frame_count() { return static_cast<int>(P().FrameMs.size()); }
EMSCRIPTEN_KEEPALIVE const float* quorrel_frame_times() { return P().FrameMs.data(); }
EMSCRIPTEN_KEEPALIVE const int* quorrel_frame_scenes() { return P().FrameScene.data(); }

} // extern "C"

int main() {
    Page& page = P();
    Screen::SetProfile(ProfileForViewport());
    App::SetPlatform(quorrel_js_is_android() ? PlatformKind::Android : PlatformKind::Desktop);
    App::SetTemporaryCachePath("/tmp/quorrel");
    // The page mounted the IndexedDB folder and read it back before starting us.
    Preferences::Open(DataFolder);
    // The games' history lives in the same folder; without threads its writes run after frames.
    GameHistory::Open(DataFolder);
    FrameLoop::AddFrameHook([] { GameHistory::Pump(1); });
    page.Files = std::make_unique<web::FileSync>(DataFolder);
    page.Files->Check();
    quorrel::RegisterScenes();
    quorrel::Options options;
    char probe[1024] = {};
    quorrel_js_probe_url(probe, sizeof probe);
    options.ProbeUrl = probe;
    char address[2048] = {};
    quorrel_js_page_address(address, sizeof address);
    App::SetPageAddress(address);
    quorrel::ConfigureAds(options);
    quorrel::InstallScenarioExtensions();
    std::string error;
    page.Presenter = web::WebPresenter::Create(FontFolder, error);
    if (!page.Presenter) {
        Log::Error(error);
        EM_ASM({ Module.quorrelPage.fail(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    Log::Info("Screen " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()));
    FrameLoop::Boot(0);
    OpenChallenge(page);
    // The browser calls Frame on every animation frame; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

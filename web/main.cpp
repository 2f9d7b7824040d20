// quorrel in a browser page: sets the platform up from the page (viewport, safe area, data in
// IndexedDB) and runs one frame per animation frame of the browser. The page's script (web/
// quorrel-page.js) calls the functions exported here for input, visibility, back and the test
// hook's dump.
#include "app/DumpWriter.h"
#include "app/Options.h"
#include "app/Start.h"
#include "engine/backends/web/FileSync.h"
#include "engine/backends/web/JsBridge.h"
#include "engine/backends/web/WebPresenter.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/Modes.h"
#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "history/GameHistory.h"
#include "lobby/ModeMenuUIManager.h"
#include "menus/UIManager.h"

#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace quorrel;

namespace {

constexpr const char* DataFolder = "/data";
constexpr const char* FontFolder = "/fonts";
constexpr float MaxStep = 0.1f; // a stall is not a leap in game time (the clocks take it in full)
constexpr double LightFrameMs = 4.0; // a frame's work so far under which it also writes
constexpr int MaxWritesWait = 120;   // frames the writes wait at most for a light one
constexpr double StartStepMs = 6.0;  // work a step of the start's label making may begin within

struct Page {
    engine::Runtime Runtime; // the engine's state, for as long as the page lives
    std::unique_ptr<web::WebPresenter> Presenter;
    std::unique_ptr<web::FileSync> Files;
    double LastFrame = 0;
    bool Quit = false;
    int WritesWaited = 0;
    bool GameWaiting = false; // a finished game waited for the history at the last frame
    bool HistoryMayOpen = false; // the history's file opens once the first menu is at rest
    bool Back = false; // the browser's back, taken at the next frame
    int Starting = 0;     // the start's next step (StartStep)
    bool Started = false; // the first scene is loaded: frames run
    std::vector<float> StartMs; // each start step's working time, for the benchmarks
    // Working time of each frame (milliseconds), the scene it ran in and when it began (the
    // animation frames' gaps), for the benchmarks.
    std::vector<float> FrameMs;
    std::vector<int> FrameScene;
    std::vector<double> FrameAt;
};

bool BackClosesOverlay();
bool StartStep();
bool AtMainMenu();

Page& P() {
    static Page page;
    return page;
}

// The screen the game sees is the pixels the canvas has on the device: its CSS size times the
// device pixel ratio (sharp at any ratio, and no more pixels to draw than the screen shows), with
// the page's safe area. A viewport of a shape phones do not have (a desktop browser) gets the
// default phone's shape, letterboxed by the page. Below 720 pixels across (a pixel ratio of 1 or
// 1.5) the screen is drawn at 720 and scaled down, so the layout keeps the room it needs.
DeviceProfile ProfileForViewport() {
    double v[7] = {};
    quorrel_js_viewport(v);
    DeviceProfile p = Screen::Default();
    const double vw = v[0], vh = v[1];
    const double ratio = std::isfinite(v[6]) && v[6] > 0 ? std::clamp(v[6], 0.5, 8.0) : 1.0;
    if (!(vw > 0 && vh > 0)) return p;
    const double aspect = vh / vw;
    const bool phoneShape = aspect >= 1.6 && aspect <= 2.4;
    // The canvas's size in CSS pixels: the whole viewport, or the default shape fitted into it.
    const double defaultAspect = static_cast<double>(p.Height) / p.Width;
    const double cssW = phoneShape ? vw : std::min(vw, vh / defaultAspect);
    const double cssH = phoneShape ? vh : cssW * defaultAspect;
    const double scale = std::max(cssW * ratio, 720.0) / cssW; // screen pixels per CSS pixel
    p.Name = phoneShape ? "browser" : "browser-letterboxed";
    p.Width = static_cast<int>(std::lround(cssW * scale));
    p.Height = static_cast<int>(std::lround(cssH * scale));
    p.SafeArea = Rect{0, 0, static_cast<float>(p.Width), static_cast<float>(p.Height)};
    if (phoneShape) {
        auto px = [&](double css) { return static_cast<float>(std::clamp(css * scale, 0.0, p.Height / 4.0)); };
        const float top = px(v[2]), right = px(v[3]), bottom = px(v[4]), left = px(v[5]);
        p.SafeArea = Rect{left, bottom, p.Width - left - right, p.Height - top - bottom};
    }
    p.Dpi = static_cast<float>(160.0 * scale); // a CSS pixel is the phone's dp
    return p;
}

void Frame() {
    Page& page = P();
    if (page.Quit) return;
    if (!page.Started) {
        StartStep();
        return;
    }
    if (page.Presenter->Revealing()) {
        // The first picture goes on the canvas a band a step, still behind the loading screen;
        // the game's next frame waits for it, and starts afresh (no time passed in the game).
        const double began = emscripten_get_now();
        if (page.Presenter->RevealStep(StartStepMs)) page.LastFrame = 0;
        page.StartMs.push_back(static_cast<float>(emscripten_get_now() - began));
        return;
    }
    const double now = emscripten_get_now();
    const double real = page.LastFrame == 0 ? 1.0 / 60.0 : std::max(0.0, (now - page.LastFrame) / 1000.0);
    page.LastFrame = now;
    if (page.Back) {
        page.Back = false;
        if (!BackClosesOverlay()) Input::QueueBackKey();
    }
    FrameLoop::Step(FrameTime{static_cast<float>(std::min(real, static_cast<double>(MaxStep))), real},
                    page.Presenter.get(), true);
    page.Presenter->Between();
    // The game's writes (a finished game into the history, the saved files into the browser's
    // storage) wait for a light frame: they are made at the board's end, the heaviest frames of
    // a game, and there is no thread to give them to. A read of the history writes what waits.
    // A game just finished waits from its own end, not from the last writes: the count left over
    // from play (whose frames are seldom light on a slow phone) would often run out among the
    // end's first frames, where every tile punches, and put the history's write and the
    // record's save there. The still board after them has light frames.
    const bool gameWaiting = GameHistory::Pending();
    if (gameWaiting && !page.GameWaiting) page.WritesWaited = 0;
    page.GameWaiting = gameWaiting;
    if (emscripten_get_now() - now < LightFrameMs || ++page.WritesWaited >= MaxWritesWait) {
        page.WritesWaited = 0;
        // The history's file (SQLite's open, its checks) is the start's longest task: it waits
        // until the first menu is drawn and still, or the player moved on (a read opens it too).
        // So do the sound's cues (one a frame), which no one hears before the first tap.
        if (!page.HistoryMayOpen && (AtMainMenu() || World::Get().ActiveSceneIndex() != 0)) {
            page.HistoryMayOpen = true;
            page.Presenter->StartSound();
        }
        // Its opening goes a step a light frame (the checks, each migration); a game finished
        // meanwhile waits in the queue, and a read finishes the opening at once.
        if (page.HistoryMayOpen || GameHistory::Pending())
            if (!page.HistoryMayOpen || GameHistory::OpenStep()) GameHistory::Pump(1);
        page.Files->Check();
    }
    const double worked = emscripten_get_now() - now;
    if (page.FrameMs.size() < 200000) {
        page.FrameMs.push_back(static_cast<float>(worked));
        page.FrameScene.push_back(World::Get().ActiveSceneIndex());
        page.FrameAt.push_back(now);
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

// A panel and its parts fully open and still.
bool AtRest(const SceneObject* panel) {
    if (!panel || !panel->ActiveInHierarchy() || panel->Scale.y < 0.99f) return false;
    for (const auto& child : panel->Children())
        if (child->ActiveSelf() && child->Scale.y < 0.99f) return false;
    return true;
}

// The browser's back over an overlay with a close button of its own (the instructions, About,
// Credits), which the phone's back key leaves alone: it presses that button, once the overlay
// is open and still (as a tap would be taken). True when an overlay took it.
bool BackClosesOverlay() {
    World& world = World::Get();
    if (ModeMenuUIManager* mode = world.FindComponent<ModeMenuUIManager>(); mode && mode->InstructionsAreOpen()) {
        if (AtRest(mode->InstructionsPanel.Get())) mode->InstructionsClose();
        return true;
    }
    if (UIManager* ui = world.FindComponent<UIManager>()) {
        if (ui->AboutIsOpen()) {
            if (AtRest(ui->AboutPanel.Get())) ui->AboutClose();
            return true;
        }
        if (ui->CreditsIsOpen()) {
            if (AtRest(ui->CreditsPanel.Get())) ui->CreditsClose();
            return true;
        }
    }
    return false;
}

// The main menu with its buttons at rest: no sub-panel open, nothing folding. The browser's back
// leaves the game from here, and a new version may be taken in.
bool AtMainMenu() {
    World& world = World::Get();
    if (world.ActiveSceneIndex() != 0 || Modes::Staus != GameStaus::Menu) return false;
    const UIManager* ui = world.FindComponent<UIManager>();
    return ui && ui->MenuAtRest();
}

// A text as a JSON string: quotes, backslashes and control characters escaped, the rest (UTF-8) as it is.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// What a screen reader is given of the screen: its buttons (with the text they show, or their
// name when they show none) and its texts, each with its rectangle, in the order a player
// reads them (top to bottom, then left to right).
std::string ReaderItems() {
    struct Item {
        bool button;
        std::string text;
        Rect rect;
    };
    std::vector<Item> items;
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    auto onScreen = [&](const Rect& r) {
        return r.w > 4 && r.h > 4 && r.x < screen.w && r.y < screen.h && r.x + r.w > 0 && r.y + r.h > 0;
    };
    World& world = World::Get();
    std::vector<const SceneObject*> inButtons;
    for (Button* button : world.FindComponents<Button>()) {
        SceneObject* o = button->Owner();
        if (!o || !o->ActiveInHierarchy() || !button->Interactable || o->Scale.x < 0.5f || o->Scale.y < 0.5f) continue;
        const Rect r = o->ScreenRect();
        if (!onScreen(r)) continue;
        // All the texts it shows, in its own order, words before signs ("NORMAL FIFTY, Tap 1 to
        // 50 in order, against the clock, 1 → 50"): a card's title leads, not its emblem.
        std::vector<const Label*> labels;
        std::function<void(const SceneObject*)> collect = [&](const SceneObject* at) {
            if (!at->ActiveSelf()) return;
            if (const Label* l = at->GetComponent<Label>(); l && l->Tint.a >= 0.2f) labels.push_back(l);
            for (const auto& child : at->Children()) collect(child.get());
        };
        collect(o);
        auto words = [](const Label* l) {
            const std::string& t = l->Text;
            for (std::size_t i = 1; i < t.size(); ++i)
                if (std::isalpha(static_cast<unsigned char>(t[i - 1])) && std::isalpha(static_cast<unsigned char>(t[i]))) return true;
            return false;
        };
        std::stable_partition(labels.begin(), labels.end(), words);
        std::string text;
        for (const Label* l : labels) {
            std::string t = StripTags(l->Text);
            for (char& c : t)
                if (c == '\n') c = ' ';
            if (t.find_first_not_of(' ') == std::string::npos) continue;
            text += (text.empty() ? "" : ", ") + t;
        }
        if (text.find_first_not_of(" \n") == std::string::npos) {
            // A picture's button: its name, in words ("SoundButton" -> "sound").
            text.clear();
            for (char c : o->Name) {
                if (std::isupper(static_cast<unsigned char>(c)) && !text.empty()) text += ' ';
                text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            for (const char* noise : {" button object", " button", "button ", " object"}) {
                const auto at = text.find(noise);
                if (at != std::string::npos) text.erase(at, std::strlen(noise));
            }
        }
        items.push_back({true, text, r});
        inButtons.push_back(o);
    }
    for (Label* label : world.FindComponents<Label>()) {
        SceneObject* o = label->Owner();
        if (!o || !o->ActiveInHierarchy() || label->Tint.a < 0.2f || o->Scale.y < 0.5f) continue;
        bool inside = false;
        for (const SceneObject* b : inButtons)
            for (const SceneObject* up = o; up && !inside; up = up->Parent()) inside = up == b;
        if (inside) continue;
        const std::string text = StripTags(label->Text);
        const Rect r = o->ScreenRect();
        if (text.find_first_not_of(" \n") == std::string::npos || !onScreen(r)) continue;
        items.push_back({false, text, r});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const float ta = a.rect.y + a.rect.h, tb = b.rect.y + b.rect.h;
        if (std::fabs(ta - tb) > 24) return ta > tb; // higher on the screen first (y grows upwards)
        return a.rect.x < b.rect.x;
    });
    // Written straight out (a second's read in play is this and the walk above): a JSON tree of
    // every item and its dump cost a slow phone more than the walk.
    std::string out;
    out.reserve(256 + items.size() * 64);
    out += "{\"scene\":";
    AppendJsonString(out, world.ActiveSceneName());
    out += ",\"screen\":[" + std::to_string(Screen::Width()) + "," + std::to_string(Screen::Height()) + "]";
    // The note over the screen ("Could not open the link"), said as it appears.
    const NoteRecord* note = Notes::Current();
    out += ",\"note\":";
    AppendJsonString(out, note && !note->Dismissed ? note->Text : std::string());
    out += ",\"items\":[";
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& i = items[k];
        out += k ? ",{\"button\":" : "{\"button\":";
        out += i.button ? "true" : "false";
        out += ",\"text\":";
        AppendJsonString(out, i.text);
        out += ",\"rect\":[";
        const float v[4] = {i.rect.x, i.rect.y, i.rect.w, i.rect.h};
        for (int c = 0; c < 4; ++c) {
            if (c) out += ',';
            out += std::to_string(std::isfinite(v[c]) ? std::lround(v[c]) : 0L);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// A link with a friend's challenge opens its game's lobby once the main menu has started (as the
// desktop's --challenge does); a code that is not one leaves the player on the main menu with a
// note that says why. The scene the start opens after the menu: the lobby, or none (0).
int ReadChallenge() {
    char code[256] = {};
    quorrel_js_challenge(code, sizeof code);
    if (!code[0]) return 0;
    const auto read = ChallengeCode::Decode(code);
    if (!read.Value) {
        Notes::Show(read.Error);
        return 0;
    }
    Challenges::Accept(*read.Value);
    return 2;
}

} // namespace

extern "C" {

// A press or release at a point of the canvas, in CSS pixels from its top left, with the
// canvas's size in CSS pixels; `pointer` is the browser's pointer id (every finger its own).
EMSCRIPTEN_KEEPALIVE void quorrel_pointer(int down, double x, double y, double width, double height, int pointer) {
    if (!(width > 0 && height > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    const Vec2 at{static_cast<float>(x / width * Screen::Width()),
                  static_cast<float>(Screen::Height() - y / height * Screen::Height())};
    if (down) Input::QueuePointerDown(at, pointer);
    else Input::QueuePointerUp(at, pointer);
}

// The browser took a pointer over (a scroll, a gesture of its own): its press ends without a tap.
EMSCRIPTEN_KEEPALIVE void quorrel_pointer_cancel(int pointer) { Input::QueuePointerCancel(pointer); }

// The browser's back: the phone's back key at the next frame (or an overlay's close button).
EMSCRIPTEN_KEEPALIVE void quorrel_back() { P().Back = true; }

// The page went hidden (another tab, the phone's home screen, closing) or came back. Hidden is
// the app going to the background: the game hears it in a frame run now (the browser runs no
// animation frames for a hidden page), and whatever is unsaved is saved and synced.
EMSCRIPTEN_KEEPALIVE void quorrel_visibility(int hidden) {
    Page& page = P();
    if (!page.Started || page.Quit) return;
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

// The screen-reader layer pressed a button: a tap at its centre, in screen pixels.
EMSCRIPTEN_KEEPALIVE void quorrel_reader_press(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    Input::QueuePointerDown(at);
    Input::QueuePointerUp(at);
}

// 1 when the game is at its main menu at rest (the browser's back leaves from there).
EMSCRIPTEN_KEEPALIVE int quorrel_at_main_menu() { return P().Started && AtMainMenu() ? 1 : 0; }

// 1 once a game of this visit was written to the history: there is a record worth keeping.
EMSCRIPTEN_KEEPALIVE int quorrel_has_records() { return GameHistory::Written() > 0 ? 1 : 0; }

// The screen's buttons and texts for the page's screen-reader layer, as JSON; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* quorrel_reader() { return Copy(P().Started ? ReaderItems() : std::string("{}")); }

// How many frames so far changed the picture: the screen-reader layer reads the screen again only
// once this moved (a still screen is never read again).
EMSCRIPTEN_KEEPALIVE int quorrel_reader_version() { return P().Presenter ? P().Presenter->FramesShown() : 0; }

// The start's steps' working times (benchmarks): count, and a pointer to them.
EMSCRIPTEN_KEEPALIVE int quorrel_start_count() { return static_cast<int>(P().StartMs.size()); }
EMSCRIPTEN_KEEPALIVE const float* quorrel_start_times() { return P().StartMs.data(); }

// Frame working times so far (benchmarks): count, and pointers to the times and scenes.
EMSCRIPTEN_KEEPALIVE int quorrel_frame_count() { return static_cast<int>(P().FrameMs.size()); }
EMSCRIPTEN_KEEPALIVE const float* quorrel_frame_times() { return P().FrameMs.data(); }
EMSCRIPTEN_KEEPALIVE const int* quorrel_frame_scenes() { return P().FrameScene.data(); }
EMSCRIPTEN_KEEPALIVE const double* quorrel_frame_starts() { return P().FrameAt.data(); }

} // extern "C"

namespace {

// The start after the data folder is read, one step an animation frame (the page stays
// responsive and the browser paints between them): the scenes and services, the drawing (its
// fonts), the first scene; the frame after the last step is the first frame drawn.
bool StartStep() {
    Page& page = P();
    const double began = emscripten_get_now();
    const int step = page.Starting++;
    switch (step) {
    case 0: {
        Screen::SetProfile(ProfileForViewport());
        // A browser is not the phone's system: links go to web pages (the store's too). Its back
        // button, in every browser, is the phone's back key.
        quorrel::Start::Platform("desktop", true);
        App::SetTemporaryCachePath("/tmp/quorrel");
        // The page read the data folder back from IndexedDB before starting us (the browser's
        // storage has no lock of a folder to take).
        quorrel::Start::OpenPreferences(DataFolder, false);
        break;
    }
    case 1:
        // The games' history lives in the data folder too; without threads its file opens and its
        // writes run after light frames (Frame).
        quorrel::Start::OpenHistory(DataFolder, true);
        page.Files = std::make_unique<web::FileSync>(DataFolder);
        page.Files->Check();
        break;
    case 2: {
        quorrel::Options options;
        char probe[1024] = {};
        quorrel_js_probe_url(probe, sizeof probe);
        options.ProbeUrl = probe;
        char address[2048] = {};
        quorrel_js_page_address(address, sizeof address);
        App::SetPageAddress(address);
        quorrel::Start::Game(quorrel::Start::AdsFrom(options));
        break;
    }
    case 3:
    case 4: {
        // The fonts, then the drawing: a step each.
        std::string error;
        if (step == 3) page.Presenter = web::WebPresenter::Begin(FontFolder, error);
        if (step == 4 && !page.Presenter->Finish(error)) page.Presenter.reset();
        if (!page.Presenter) {
            Log::Error(error);
            page.Quit = true;
            emscripten_cancel_main_loop();
            EM_ASM({ Module.quorrelPage.fail(UTF8ToString($0)); }, error.c_str());
            return false;
        }
        if (step == 4) Log::Info("Screen " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()));
        break;
    }
    case 5:
        page.Presenter->WarmFonts();
        break;
    case 6:
        quorrel::Start::FirstScene(ReadChallenge(), [&page] {
            FrameLoop::Step(1.0f / 60.0f, page.Presenter.get(), false);
        });
        break;
    default:
        // The first screen's labels, then its shapes and icons, a few a frame: its first frame
        // draws the rest, and its picture goes on the canvas in bands (Frame, RevealStep).
        if (page.Presenter->PrepareScreen(StartStepMs)) page.Started = true;
        break;
    }
    page.StartMs.push_back(static_cast<float>(emscripten_get_now() - began));
    return page.Started;
}

} // namespace

int main() {
    // Everything of the start runs in the animation frames from the next on (StartStep), in
    // steps: this task already ran the runtime's own start.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

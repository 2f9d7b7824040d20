// The window on a virtual X display (Xvfb): it opens, draws and shows frames, turns clicks into
// taps at the right screen pixels, passes focus changes on as the app's pause, and quits when
// closed. Skipped where Xvfb is not installed.
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/WindowPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace quorrel {

using namespace engine;

namespace {

class VirtualDisplay {
public:
    // Xvfb picks a free display itself and tells its number, so runs side by side never share one.
    bool Start() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return false;
        }
        display = ":" + number;
        return true;
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~VirtualDisplay() { Stop(); }
    std::string display;

private:
    pid_t pid = -1;
};

SDL_Event WindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    return e;
}

class Pauses : public Component {
public:
    std::vector<bool> Seen;
    void OnApplicationPause(bool paused) override { Seen.push_back(paused); }
};

} // namespace

using WindowOnXvfb = EngineFixture;

namespace {

// The test program asks for SDL's dummy video everywhere else: X11 on the virtual display, for
// as long as it lives.
struct OnDisplay {
    explicit OnDisplay(const std::string& display) {
        setenv("DISPLAY", display.c_str(), 1);
        const char* before = std::getenv("SDL_VIDEODRIVER");
        had = before != nullptr;
        if (had) saved = before;
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~OnDisplay() { had ? setenv("SDL_VIDEODRIVER", saved.c_str(), 1) : unsetenv("SDL_VIDEODRIVER"); }
    std::string saved;
    bool had = false;
};

} // namespace

// A frame that changed in a few places shows just those in the window; the window must then
// hold what showing the whole picture gives, at a scale that shares no grid with the screen's
// (971 rows for 2340) as at a whole number (780).
TEST_F(WindowOnXvfb, ShowingChangedPartsGivesTheWholePicturesPixels) {
    VirtualDisplay x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb here";
    OnDisplay on(x.display);
    for (const int height : {971, 780}) {
        SCOPED_TRACE(height);
        sdl::WindowOptions options;
        options.Sound = false;
        options.WindowHeight = height;
        std::string error;
        auto window = sdl::WindowPresenter::Open(options, error);
        ASSERT_TRUE(window) << error;
        SceneObject* canvas = World::Get().CreateRoot("Canvas");
        canvas->Stretch();
        canvas->AddComponent<Image>()->Tint = Color(0.1f, 0.1f, 0.2f);
        // Thin stripes of many colours: a pixel sampled from the wrong place shows.
        std::vector<Image*> stripes;
        for (int i = 0; i < 60; ++i) {
            SceneObject* stripe = canvas->AddChild("Stripe" + std::to_string(i));
            stripe->Place({0, 0}, {7.0f + i % 5, 2000}, {17.0f * i + 3, 170});
            stripes.push_back(stripe->AddComponent<Image>());
            stripes.back()->Tint = Color((i * 37 % 100) / 100.0f, (i * 53 % 100) / 100.0f, (i * 71 % 100) / 100.0f);
        }
        auto frame = [&] {
            window->PollEvents();
            FrameLoop::Step(1 / 60.0f, window.get(), true);
        };
        auto shown = [&] {
            SDL_Surface* surface = SDL_GetWindowSurface(window->Window());
            const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
            return std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(surface->pitch) * surface->h);
        };
        for (int i = 0; i < 3; ++i) frame();
        // A few changes far apart, each a small part of the picture.
        for (int i : {2, 3, 58}) stripes[static_cast<std::size_t>(i)]->Tint = Color(1, 0.5f, 0.25f * (i % 4));
        stripes[30]->Owner()->Place({0, 0}, {9, 1500}, {515, 400});
        const int before = window->FramesShown();
        frame();
        ASSERT_EQ(window->FramesShown(), before + 1);
        const std::vector<std::uint8_t> parts = shown();
        // Exposed: the whole picture is shown again, unchanged.
        SDL_Event exposed = WindowEvent(window->Window(), SDL_WINDOWEVENT_EXPOSED);
        SDL_PushEvent(&exposed);
        frame();
        ASSERT_EQ(window->FramesShown(), before + 2);
        const std::vector<std::uint8_t> whole = shown();
        ASSERT_EQ(whole.size(), parts.size());
        int most = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) most = std::max(most, std::abs(whole[i] - parts[i]));
        // Each window pixel of a part is scaled as the whole copy scales it, whatever the scale.
        EXPECT_EQ(most, 0) << "the parts shown differ from the whole picture shown";
        // Resized: the whole picture again at the new size, with bars where the shape differs.
        SDL_SetWindowSize(window->Window(), 300, 700);
        SDL_Event resized = WindowEvent(window->Window(), SDL_WINDOWEVENT_SIZE_CHANGED);
        SDL_PushEvent(&resized);
        for (int i = 0; i < 10; ++i) { // the display's own word of the new size comes when it comes
            SDL_Delay(20);
            frame();
        }
        SDL_Surface* now = SDL_GetWindowSurface(window->Window());
        ASSERT_EQ(now->w, 300);
        ASSERT_EQ(now->h, 700);
        auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(now->pixels)[y * (now->pitch / 4) + x] & 0xFFFFFF; };
        EXPECT_EQ(pixel(150, 5), 0u) << "the bar above the picture";
        EXPECT_EQ(pixel(299, 600), 0x1A1A33u) << "the picture's background, scaled to the new size";
        window.reset();
        World::Get().ResetForTests();
    }
}

TEST_F(WindowOnXvfb, OpensDrawsTakesClicksAndQuitsWhenClosed) {
    VirtualDisplay x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb here";
    setenv("DISPLAY", x.display.c_str(), 1);
    // The test program asks for SDL's dummy video everywhere else.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    struct Restore {
        std::string value;
        bool had;
        ~Restore() { had ? setenv("SDL_VIDEODRIVER", value.c_str(), 1) : unsetenv("SDL_VIDEODRIVER"); }
    } restore{saved, before != nullptr};
    sdl::WindowOptions options;
    options.Sound = false;
    options.WindowHeight = 780;
    std::string error;
    // What the start sets to spare SDL work is given back once the window is open: a program
    // the game starts later (a browser for a link) gets the environment as it was.
    const bool composeSet = std::getenv("XCOMPOSEFILE") != nullptr, busSet = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    sdl::PrepareWindowStart();
    auto window = sdl::WindowPresenter::Open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(std::getenv("XCOMPOSEFILE") != nullptr, composeSet);
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr, busSet);

    SceneObject* canvas = World::Get().CreateRoot("Canvas");
    canvas->Stretch();
    canvas->AddComponent<Image>()->Tint = Color(0.1f, 0.1f, 0.2f);
    auto* pauses = canvas->AddComponent<Pauses>();
    SceneObject* button = canvas->AddChild("PlayButton");
    button->Place({0, 0}, {300, 300}, {810, 300}); // lower right quarter of the screen
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->Clicked = [&] { ++clicks; };

    auto frame = [&] {
        bool open = window->PollEvents();
        FrameLoop::Step(1 / 60.0f, window.get(), true);
        return open;
    };
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->FramesShown(), 1);
    // The controllers are looked for in a light frame after the first, not in the first.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(frame());
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    const int shown = window->FramesShown();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(window->FramesShown(), shown) << "a still screen is not shown again";

    // Sitting still, the frames may come a few beats apart; anything due, moving or arriving
    // brings the beat back.
    const double beat = 1 / 60.0, most = sdl::WindowPresenter::RestBeats * beat;
    for (int i = 0; i < sdl::WindowPresenter::QuietBeforeRest; ++i) frame();
    EXPECT_DOUBLE_EQ(window->RestFor(beat, Tweens::Count() > 0), most);
    TweenHandle planned = Tweens::ScaleTo(canvas, {1, 1, 1}, 0.5f).Delay(3);
    EXPECT_EQ(window->RestFor(beat, Tweens::Count() > 0), 0) << "a tween waits to start";
    planned.Kill();
    Tweens::DropOrphans();
    frame();
    EXPECT_DOUBLE_EQ(window->RestFor(beat, Tweens::Count() > 0), most);
    struct Waiting : Component {
        Routine Wait(float seconds) { co_await WaitSeconds{seconds}; }
    };
    auto* waiting = canvas->AddComponent<Waiting>();
    waiting->StartRoutine(waiting->Wait(0.04f));
    EXPECT_NEAR(window->RestFor(beat, Tweens::Count() > 0), 0.04, 1e-6) << "rests only until a routine's wait ends";
    waiting->StopAllRoutines();
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.windowID = SDL_GetWindowID(window->Window());
    SDL_PushEvent(&moved);
    EXPECT_TRUE(sdl::WindowPresenter::EventWithin(5000)) << "an event ends the wait";
    frame();
    EXPECT_EQ(window->RestFor(beat, Tweens::Count() > 0), 0) << "an event was taken";

    // A click at the button's centre in window pixels: 780 high shows 2340 screen pixels, a third.
    SDL_Window* sdlWindow = window->Window();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdlWindow, &ww, &wh);
    ASSERT_EQ(wh, 780);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(sdlWindow);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 810 / 3;
    press.button.y = (2340 - 300) / 3;
    SDL_PushEvent(&press);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&release);
    frame();
    EXPECT_EQ(clicks, 1);
    press.button.x = 100; // the upper left: not the button
    press.button.y = 100;
    release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&press);
    SDL_PushEvent(&release);
    frame();
    EXPECT_EQ(clicks, 1);

    // Touch: two fingers down on the button together, each lifting on its own, are two clicks;
    // a third that lifts off the button is none.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.touchId = 3;
        f.tfinger.fingerId = id;
        f.tfinger.x = x / ww;
        f.tfinger.y = y / wh;
        f.tfinger.windowID = SDL_GetWindowID(sdlWindow);
        SDL_PushEvent(&f);
    };
    finger(SDL_FINGERDOWN, 40, 270, 680);
    finger(SDL_FINGERDOWN, 41, 260, 690);
    frame();
    finger(SDL_FINGERDOWN, 42, 280, 670);
    finger(SDL_FINGERUP, 41, 260, 690);
    frame();
    EXPECT_EQ(clicks, 2);
    finger(SDL_FINGERUP, 40, 270, 680);
    finger(SDL_FINGERUP, 42, 100, 100);
    finger(SDL_FINGERUP, 43, 270, 680); // never seen going down
    frame();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(EventSystem::PointersDown(), 0);

    SDL_Event lost = WindowEvent(sdlWindow, SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    frame();
    SDL_Event gained = WindowEvent(sdlWindow, SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    frame();
    EXPECT_EQ(pauses->Seen, (std::vector<bool>{true, false}));

    SDL_Event close = WindowEvent(sdlWindow, SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    EXPECT_FALSE(window->PollEvents());
    window.reset();
    World::Get().ResetForTests();
}

} // namespace quorrel

// What the table counts rather than times, measured on the real game in this process:
//   quorrel_probe latency   frames from a tap to the first drawn frame that shows its feedback
//                           (headless drawing every frame): a right tap, a wrong tap, the pause button
//   quorrel_probe capture   a game of Normal played to its result screen in the desktop window (use
//                           Xvfb where there is no display), then SHARE pressed with the window's own
//                           pacing: every frame's working time from the press until the screenshot
//                           has been written and shared, against the 16.7 ms budget
//   quorrel_probe screens [DEVICE] [--not-ahead]
//                           from the main menu through the game selection and the mode menu to a
//                           game of Normal and its result, by taps, in the desktop window with its
//                           own pacing: each screen's loading frame (the one before its first) and
//                           first frame, the worst frame and how many were over 16.7 ms; with
//                           --not-ahead the screens' labels and shapes are not made in the loading
//                           frame (the window's way before), for comparison; --frame-log FILE
//                           writes every frame as "index screen ms"
//   quorrel_probe save      how long saving the preferences holds the main thread (the game saves at
//                           a game's start and end and when a setting changes), in a fresh folder
//                           under TMPDIR (or /tmp): the file system there is the one measured
// Each prints "key value" lines for bench/run.sh.
#include "BenchGame.h"

#include "engine/backends/sdl/PngCapture.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/HeadlessPresenter.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using bench::BenchGame;
using Clock = std::chrono::steady_clock;
constexpr double BudgetMs = 1000.0 / 60.0;

// Whether two frames differ anywhere outside `skip` (screen pixels, origin bottom left).
bool Differs(const engine::sdl::RgbFrame& a, const engine::sdl::RgbFrame& b, engine::Rect skip) {
    if (a.Width != b.Width || a.Height != b.Height || a.Pixels.size() != b.Pixels.size()) return true;
    const int top = a.Height - static_cast<int>(std::ceil(skip.y + skip.h)), bottom = a.Height - static_cast<int>(skip.y);
    const int left = static_cast<int>(skip.x), right = static_cast<int>(std::ceil(skip.x + skip.w));
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x) {
            if (y >= top && y < bottom && x >= left && x < right) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.Width + x) * 3;
            if (a.Pixels[i] != b.Pixels[i] || a.Pixels[i + 1] != b.Pixels[i + 1] || a.Pixels[i + 2] != b.Pixels[i + 2]) return true;
        }
    return false;
}

// Taps `selector` and counts the frames until one shows a change anywhere but the running clock;
// -1 when nothing changed within 10 frames or the object is not there.
int FramesToFeedback(BenchGame& game, const std::string& selector) {
    engine::SceneObject* target = game.Find(selector);
    engine::SceneObject* clock = game.Find("ClockCard");
    if (!target || !clock) return -1;
    const engine::Rect skip = clock->ScreenRect();
    game.Step();
    auto before = game.Headless()->Snapshot();
    game.Step();
    if (Differs(*before, *game.Headless()->Snapshot(), skip)) return -2; // not a still picture to start from
    BenchGame::QueueTap(target);
    for (int frames = 1; frames <= 10; ++frames) {
        game.Step();
        if (Differs(*before, *game.Headless()->Snapshot(), skip)) return frames;
    }
    return -1;
}

int Latency() {
    std::string error;
    auto game = BenchGame::Open(false, error);
    if (!game) {
        std::cerr << "quorrel_probe: " << error << '\n';
        return 1;
    }
    game->Boot(3, "Normal");
    game->Frames(300);
    std::cout << "latency.right " << FramesToFeedback(*game, "Board>text=01") << '\n';
    game->Frames(120);
    std::cout << "latency.wrong " << FramesToFeedback(*game, "Board>text=25") << '\n';
    game->Frames(120);
    std::cout << "latency.pause " << FramesToFeedback(*game, "PauseButtonObject") << '\n';
    return 0;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int CaptureFrames() {
    std::string error;
    auto game = BenchGame::Open(true, error);
    if (!game) {
        std::cerr << "quorrel_probe: " << error << '\n';
        return 1;
    }
    // A game of Normal played through quickly (unpaced) to its result screen, which then settles.
    game->Boot(3, "Normal");
    game->Frames(300);
    for (int n = 1; n <= 50; ++n)
        if (!game->TapTile(n, 6)) {
            std::cerr << "quorrel_probe: no tile shows " << n << '\n';
            return 1;
        }
    for (int i = 0; i < 900 && engine::World::Get().ActiveSceneIndex() != 4; ++i) game->Step();
    game->Frames(240);
    engine::SceneObject* share = game->Find("ShareButton");
    if (engine::World::Get().ActiveSceneIndex() != 4 || !share) {
        std::cerr << "quorrel_probe: the result screen did not come\n";
        return 1;
    }

    // The window's own loop from here on: paced, events, update, draw, show.
    engine::sdl::FramePacer pacer;
    auto frame = [&] {
        const float dt = pacer.Wait().Game;
        const auto start = Clock::now();
        game->Step(dt, true);
        return Ms(Clock::now() - start);
    };
    std::vector<double> before;
    for (int i = 0; i < 120; ++i) before.push_back(frame());
    const std::size_t sharesBefore = engine::Services::Record().Shares.size();
    BenchGame::QueueTap(share);
    const auto pressed = Clock::now();
    std::vector<double> after; // from the frame that takes the press
    double sharedMs = -1;
    int sharedFrame = -1;
    while (after.size() < 600) {
        after.push_back(frame());
        if (sharedFrame < 0 && engine::Services::Record().Shares.size() > sharesBefore) {
            sharedMs = Ms(Clock::now() - pressed);
            sharedFrame = static_cast<int>(after.size());
        }
        if (sharedFrame >= 0 && after.size() >= static_cast<std::size_t>(sharedFrame) + 30) break;
    }
    std::sort(before.begin(), before.end());
    const double worstAfter = *std::max_element(after.begin(), after.end());
    const auto over = std::count_if(after.begin(), after.end(), [](double ms) { return ms > BudgetMs; });
    std::printf("capture.frame_before_median_ms %.3f\n", before[before.size() / 2]);
    std::printf("capture.frame_before_max_ms %.3f\n", before.back());
    std::printf("capture.press_frame_ms %.3f\n", after[0]);
    std::printf("capture.worst_frame_ms %.3f\n", worstAfter);
    std::printf("capture.frames_over_budget %d\n", static_cast<int>(over));
    std::printf("capture.frames_measured %d\n", static_cast<int>(after.size()));
    std::printf("capture.shared_after_ms %.1f\n", sharedMs);
    std::printf("capture.shared_after_frames %d\n", sharedFrame);
    // The worker's side: when the file was whole on disk, and its own time for encoding and writing.
    std::printf("capture.written_after_ms %.1f\n", Ms(engine::sdl::PngCapture::LastWrittenAt() - pressed));
    std::printf("capture.encode_ms %.1f\n", engine::sdl::PngCapture::LastWriteMs());
    return sharedFrame < 0 ? 1 : 0;
}

int Screens(const std::string& device, bool ahead, const std::string& frameLog) {
    std::string error;
    auto game = BenchGame::Open(true, error, device);
    if (!game) {
        std::cerr << "quorrel_probe: " << error << '\n';
        return 1;
    }
    game->PrepareLoaded = ahead;
    game->Boot(0, "Normal");
    engine::sdl::FramePacer pacer;
    struct Frame {
        double Ms;
        int Scene;
    };
    std::vector<Frame> frames;
    auto frame = [&] {
        const float dt = pacer.Wait().Game;
        const auto start = Clock::now();
        game->Step(dt, true);
        frames.push_back({Ms(Clock::now() - start), engine::World::Get().ActiveSceneIndex()});
    };
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    // Taps `selector` and runs frames until screen `scene` is up, then `settle` more.
    auto go = [&](const std::string& selector, int scene, int settle) {
        engine::SceneObject* target = game->Find(selector);
        if (!target) {
            std::cerr << "quorrel_probe: no " << selector << " on screen " << engine::World::Get().ActiveSceneIndex() << '\n';
            return false;
        }
        BenchGame::QueueTap(target);
        for (int i = 0; i < 900 && engine::World::Get().ActiveSceneIndex() != scene; ++i) frame();
        if (engine::World::Get().ActiveSceneIndex() != scene) {
            std::cerr << "quorrel_probe: screen " << scene << " did not come after " << selector << '\n';
            return false;
        }
        run(settle);
        return true;
    };
    run(120);
    if (!go("Play", 1, 120) || !go("Normal", 2, 150)) return 1;
    // A fresh install opens the instructions by themselves.
    if (engine::SceneObject* close = game->Find("InstructionsClose")) {
        BenchGame::QueueTap(close);
        run(120);
    }
    if (!go("PlayButtonObject", 3, 300)) return 1;
    for (int n = 1; n <= 50; ++n) {
        const std::string text = (n < 10 ? "0" : "") + std::to_string(n);
        engine::SceneObject* tile = game->Find("Board>text=" + text);
        if (!tile) {
            std::cerr << "quorrel_probe: no tile shows " << n << '\n';
            return 1;
        }
        BenchGame::QueueTap(tile);
        run(6);
    }
    for (int i = 0; i < 900 && engine::World::Get().ActiveSceneIndex() != 4; ++i) frame();
    run(240);
    if (engine::World::Get().ActiveSceneIndex() != 4) {
        std::cerr << "quorrel_probe: the result screen did not come\n";
        return 1;
    }
    const char* names[] = {"menu", "select", "lobby", "play", "result"};
    double worst = 0;
    int over = 0;
    double worstOn[5] = {0, 0, 0, 0, 0};
    int overOn[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int on = std::clamp(frames[i].Scene, 0, 4);
        worst = std::max(worst, frames[i].Ms);
        worstOn[on] = std::max(worstOn[on], frames[i].Ms);
        over += frames[i].Ms > 1000.0 / 60 ? 1 : 0;
        overOn[on] += frames[i].Ms > 1000.0 / 60 ? 1 : 0;
        // The frame that loaded a screen ends with it active; the next is its first.
        if (i > 0 && frames[i].Scene != frames[i - 1].Scene && i + 1 < frames.size()) {
            std::printf("screens.%s_loading_ms %.1f\n", names[std::clamp(frames[i].Scene, 0, 4)], frames[i].Ms);
            std::printf("screens.%s_first_ms %.1f\n", names[std::clamp(frames[i].Scene, 0, 4)], frames[i + 1].Ms);
        }
    }
    std::printf("screens.menu_first_ms %.1f\n", frames.front().Ms);
    for (int on = 0; on < 5; ++on)
        std::printf("screens.%s_worst_ms %.1f (%d over)\n", names[on], worstOn[on], overOn[on]);
    std::printf("screens.worst_ms %.1f\n", worst);
    std::printf("screens.frames_over_budget %d\n", over);
    std::printf("screens.frames %d\n", static_cast<int>(frames.size()));
    if (!frameLog.empty())
        if (FILE* log = std::fopen(frameLog.c_str(), "w")) {
            for (std::size_t i = 0; i < frames.size(); ++i) std::fprintf(log, "%zu %d %.3f\n", i, frames[i].Scene, frames[i].Ms);
            std::fclose(log);
        }
    return 0;
}

int Save() {
    std::string folder = (std::filesystem::temp_directory_path() / "quorrel-save-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    engine::Preferences::Open(folder);
    // A store the size of a played-in game's: records, counters and switches of the six games.
    for (int i = 0; i < 40; ++i) engine::Preferences::SetInt("Entry" + std::to_string(i), i * 7);
    std::vector<double> times, writer;
    for (int i = 0; i < 50; ++i) {
        engine::Preferences::SetInt("Timed", i);
        engine::Preferences::SetFloat("Normal", 20.0f + static_cast<float>(i) / 100);
        const auto start = Clock::now();
        if (!engine::Preferences::Save()) return 1;
        times.push_back(Ms(Clock::now() - start));
        // Not timed: the writer finishes this save before the next, as saves come in a game.
        if (!engine::Preferences::Flush()) return 1;
        writer.push_back(engine::Preferences::LastWriteMs());
    }
    std::filesystem::remove_all(folder);
    std::sort(times.begin(), times.end());
    std::sort(writer.begin(), writer.end());
    std::printf("save.median_ms %.3f\n", times[times.size() / 2]);
    std::printf("save.max_ms %.3f\n", times.back());
    std::printf("save.writer_median_ms %.3f\n", writer[writer.size() / 2]);
    std::printf("save.writer_max_ms %.3f\n", writer.back());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "latency") return Latency();
    if (what == "capture") return CaptureFrames();
    if (what == "save") return Save();
    if (what == "screens") {
        std::string device, frameLog;
        bool ahead = true;
        for (int i = 2; i < argc; ++i) {
            if (std::string(argv[i]) == "--not-ahead") ahead = false;
            else if (std::string(argv[i]) == "--frame-log" && i + 1 < argc) frameLog = argv[++i];
            else device = argv[i];
        }
        return Screens(device, ahead, frameLog);
    }
    std::cerr << "usage: quorrel_probe latency|capture|save|screens [DEVICE] [--not-ahead] [--frame-log FILE]\n";
    return 2;
}

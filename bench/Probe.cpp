// What the table counts rather than times, measured on the real game in this process:
//   quorrel_probe latency   frames from a tap to the first drawn frame that shows its feedback
//                           (headless drawing every frame): a right tap, a wrong tap, the pause button
//   quorrel_probe capture   a game of Normal played to its result screen in the desktop window (use
//                           Xvfb where there is no display), then SHARE pressed with the window's own
//                           pacing: every frame's working time from the press until the screenshot
//                           has been written and shared, against the 16.7 ms budget
//   quorrel_probe save      how long saving the preferences holds the main thread (the game saves at
//                           a game's start and end and when a setting changes), in a fresh folder
//                           under TMPDIR (or /tmp): the file system there is the one measured
// Each prints "key value" lines for bench/run.sh.
#include "BenchGame.h"

#include "engine/backends/sdl/PngCapture.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/HeadlessPresenter.h"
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
    std::cerr << "usage: quorrel_probe latency|capture|save\n";
    return 2;
}

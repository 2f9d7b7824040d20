// Random play: boots the whole game headless and plays it from a seed with random taps, the back
// key, the app going to the background, time jumps and network changes, checking the game's
// invariants after every event: the stores, every record against the games seen to end, and the
// log (an error line the run did not cause on purpose is a fault). On a game's board it mostly
// plays right, so games of every kind are completed, and now and then lost. The seed also picks
// the phone shape. A frame that takes over 5 s of real time is a hang. A failure names the seed
// and the event, and
//   quorrel_monkey --seed S --events E
// replays it exactly (the probe's server runs on this machine, each reply taken before the next
// frame).
#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Screen.h"
#include "history/GameHistory.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameType.h"
#include "tools/MonkeyHooks.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;
using namespace quorrel;

namespace {

struct Args {
    unsigned long long seed = 1;
    long events = 2000;
    bool verbose = false;
};

Args ParseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quorrel_monkey: %s needs a value\n", s.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        try {
            if (s == "--seed") a.seed = std::stoull(next());
            else if (s == "--events") a.events = std::stol(next());
            else if (s == "--verbose") a.verbose = true;
            else {
                std::fprintf(stderr, "quorrel_monkey: unknown option %s (use --seed N --events N [--verbose])\n", s.c_str());
                std::exit(2);
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "quorrel_monkey: %s: not a number\n", s.c_str());
            std::exit(2);
        }
    }
    return a;
}

constexpr float Step = 1.0f / 60.0f;

// A frame over this much real time is a hang: the run fails with its seed and event.
constexpr auto HangLimit = std::chrono::seconds(5);

// Watches the frames from a thread of its own; the frame loop only stamps when each one begins.
class Watchdog {
public:
    Watchdog(unsigned long long seed, const long* event) : seed(seed), event(event) {
        thread = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        stop = true;
        thread.join();
    }
    void FrameBegins() { began = Now(); }
    void FrameEnds() { began = 0; }

private:
    static long long Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Watch() {
        const long long limit = std::chrono::duration_cast<std::chrono::milliseconds>(HangLimit).count();
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long long b = began;
            if (b != 0 && Now() - b > limit) {
                std::fprintf(stderr, "monkey: seed %llu event %ld: a frame has run for over %lld s of real time (a hang)\n"
                             "  replay: quorrel_monkey --seed %llu --events %ld --verbose\n",
                             seed, *event, limit / 1000, seed, *event);
                std::fflush(stderr);
                ::_exit(1);
            }
        }
    }
    unsigned long long seed;
    const long* event;
    std::atomic<long long> began{0};
    std::atomic<bool> stop{false};
    std::thread thread;
};

// Faults planted in the data folder now and then: the disk full for a stretch of events (the file
// size limit of the process, so every write fails as on a full disk), the history turned into a
// file the game may only read, and a second process that tries to take the folder. Whatever the
// fault, the files are never set aside, the player is told once that saving failed, and once the
// fault is gone everything kept in memory reaches the disk (checked at the end of the run).
class Faults {
public:
    explicit Faults(std::filesystem::path dir) : dir(std::move(dir)) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &roomy);
    }

    bool Active() const { return left > 0; }
    bool PlantedAny() const { return planted > 0; }
    int Planted() const { return planted; }
    int Failures() const { return failures; }

    std::string Plant(int kind, int events) {
        if (Active()) return "a fault is in place already";
        ++planted;
        switch (kind) {
        case 0: {
            rlimit full = roomy;
            full.rlim_cur = 64; // smaller than the preferences file and every write of the history
            ::setrlimit(RLIMIT_FSIZE, &full);
            fullDisk = true;
            left = events;
            return "the disk is full for " + std::to_string(events) + " events";
        }
        case 1:
            GameHistory::RefuseWrites(true);
            // The preferences' folder too, where permissions hold (not for root).
            if (::geteuid() != 0) std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                                                                std::filesystem::perm_options::remove);
            readOnly = true;
            left = events;
            return "the data is read-only for " + std::to_string(events) + " events";
        default: {
            const pid_t child = ::fork();
            if (child == 0) {
                DataFolderLock::Release(); // the copy of this process's hold, not the lock itself
                std::string why;
                ::_exit(DataFolderLock::Acquire(dir.string(), why) ? 1 : 0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            secondCopyTook = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            return "a second process tries to take the data folder";
        }
        }
    }

    // After each event: counts the fault down and lifts it.
    void Tick() {
        if (left > 0 && --left == 0) Lift();
    }
    void Lift() {
        left = 0;
        if (fullDisk) ::setrlimit(RLIMIT_FSIZE, &roomy);
        if (readOnly) {
            GameHistory::RefuseWrites(false);
            std::error_code ec;
            std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
        }
        fullDisk = readOnly = false;
    }

    // Empty when the data folder holds up, else what is wrong.
    std::string Check() {
        if (secondCopyTook) return "a second process took the data folder while the game held it";
        std::error_code ec;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().find(".unreadable-") != std::string::npos)
                return "a fault set " + it->path().filename().string() + " aside";
        int notes = 0;
        for (auto& note : Notes::Record()) notes += note.Text.starts_with("Saving failed");
        told = told || notes > 0;
        if (notes > 1) return "the player was told " + std::to_string(notes) + " times that saving failed";
        // A failure seen two events ago has had frames enough to reach the screen.
        if (failingSince >= 2 && !told) return "saving failed and the player was not told";
        const bool failing = GameHistory::Unsaved() > 0 || Preferences::SaveFailed();
        if (failing && failingSince == 0) ++failures;
        failingSince = failing ? failingSince + 1 : 0;
        return {};
    }

    // At the end of the run, with room again: everything kept in memory is on disk.
    std::string CheckEnd() {
        Lift();
        Preferences::SaveIfDirty();
        if (!Preferences::Flush()) return "the preferences could not be saved once the faults were gone";
        std::ifstream in(Preferences::FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto onDisk = Preferences::Parse(text.str());
        if (!onDisk || *onDisk != Preferences::Entries()) return "the preferences file is not what the game holds";
        GameHistory::Close();
        if (const auto lost = GameHistory::Unsaved()) return std::to_string(lost) + " games never reached the history";
        return Check();
    }

private:
    std::filesystem::path dir;
    rlimit roomy{};
    int left = 0;
    int planted = 0;
    bool fullDisk = false, readOnly = false, secondCopyTook = false, told = false;
    int failingSince = 0;
    int failures = 0; // stretches in which saving failed
};

// Waits (in real time) for the replies of requests in flight, so that a reply always arrives
// before the next frame and a replay sees the same frames.
void SettleNetwork() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Http::InFlight() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Http::Poll();
    }
}

class Monkey {
public:
    Monkey(const Args& a, Presenter* presenter, Faults& faults)
        : args(a), rng(a.seed), presenter(presenter), faults(faults), watchdog(a.seed, &event) {}

    int Run() {

        for (long e = 1; e <= args.events; ++e) {
            event = e;
            std::string what = Act();
            if (args.verbose) std::printf("%ld scene %d: %s\n", e, World::Get().ActiveSceneIndex(), what.c_str());
            if (!Check(what)) return 1;
            faults.Tick();
            if (App::QuitRequested())
                if (std::string problem = Restart(); !problem.empty()) {
                    Fail("the restart", problem);
                    return 1;
                }
        }
        if (std::string problem = faults.CheckEnd(); !problem.empty()) return Fail("the end of the run", problem);
        std::printf("monkey seed %llu on %s: %ld events, %d scene loads seen (menu %d, selection %d, mode menu %d, "
                    "play %d, result %d, highscores %d, progress %d), %d restarts, %d planted faults of the data (%d "
                    "stretches of failed saves, all written once the faults were gone); %s; no faults\n",
                    args.seed, Screen::Profile().Name.c_str(), args.events, scenesSeen, visits[0], visits[1], visits[2],
                    visits[3], visits[4], visits[5], visits[6], restarts, faults.Planted(), faults.Failures(),
                    monkey_hooks::GamesSummary().c_str());
        return 0;
    }

private:
    Args args;
    std::mt19937_64 rng;
    long event = 0;
    int lastScene = -1;
    int scenesSeen = 0;
    int restarts = 0;
    int visits[7] = {};
    const void* currentGame = nullptr;
    bool sloppy = false;
    Presenter* presenter; // headless drawing, so that a share has a picture to capture
    Faults& faults;
    Watchdog watchdog;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float UniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void Frames(int n) {
        for (int i = 0; i < n && !App::QuitRequested(); ++i) {
            watchdog.FrameBegins();
            FrameLoop::Step(Step, presenter, false);
            SettleNetwork();
            watchdog.FrameEnds();
        }
        int scene = World::Get().ActiveSceneIndex();
        if (scene != lastScene) {
            ++scenesSeen;
            if (scene >= 0 && scene <= 6) ++visits[scene];
            lastScene = scene;
        }
    }

    // The quit button ends the process; the monkey starts the game again as a player would.
    // As a process that quits and starts again: the history closes (waiting for its games) and
    // opens again, which on a full disk is where a sound file must not be taken for a damaged one.
    std::string Restart() {
        ++restarts;
        Preferences::SaveIfDirty();
        const bool saved = Preferences::Flush();
        World::Get().Clear();
        GameHistory::Close();
        const std::int64_t lost = GameHistory::Unsaved();
        App::ResetForTests();
        App::SetPlatform(PlatformKind::Android);
        const std::string folder = Preferences::FilePath().substr(0, Preferences::FilePath().rfind('/'));
        Preferences::Open(folder);
        GameHistory::Open(folder);
        monkey_hooks::RestartProcessState();
        FrameLoop::Boot(0);
        if (saved && lost == 0) return {};
        // What a quit on a full disk could not write is lost (that run's exit says so); the records
        // are what the file holds from here on.
        monkey_hooks::ForgetUnsavedRecords();
        if (faults.Active()) return {};
        return "a quit with room on the disk lost " + (saved ? std::to_string(lost) + " games" : "the preferences");
    }

    std::vector<SceneObject*> Tappables() {
        std::vector<SceneObject*> out;
        World::Get().Walk([&](SceneObject* o) {
            if (!o->ActiveInHierarchy()) return;
            bool handler = false;
            for (auto& c : o->Components())
                if (dynamic_cast<ClickHandler*>(c.get())) handler = true;
            if (!handler) return;
            Rect r = o->ScreenRect();
            if (r.w > 1 && r.h > 1) out.push_back(o);
        });
        return out;
    }

    std::string Act() {
        // On a board the monkey mostly plays right, as a player does, so games get completed; one
        // game in four it plays sloppily and runs out of wrong taps. The rest of the time it does
        // what it does everywhere.
        if (const void* game = monkey_hooks::CurrentGame(); game != currentGame) {
            currentGame = game;
            sloppy = Uniform(0, 3) == 0;
        }
        if (monkey_hooks::Playing()) {
            const int play = Uniform(0, 99);
            if (sloppy && play < 35)
                if (auto at = monkey_hooks::WrongTap(rng)) {
                    Input::QueueTap(*at);
                    Frames(Uniform(1, 12));
                    return "wrong tap";
                }
            if (play < 85)
                if (auto at = monkey_hooks::RightTap()) {
                    Input::QueueTap(*at);
                    Frames(Uniform(1, 12));
                    return "right tap";
                }
        }
        if (Uniform(0, 99) < 60)
            if (auto at = monkey_hooks::PlayAgain()) {
                Input::QueueTap(*at);
                Frames(Uniform(1, 20));
                return "play again";
            }
        int roll = Uniform(0, 99);
        if (roll < 30) {
            if (auto at = monkey_hooks::RightTap()) {
                Input::QueueTap(*at);
                Frames(Uniform(1, 12));
                return "right tap";
            }
        }
        if (roll < 50) {
            auto targets = Tappables();
            // Quitting ends the run early; a player seldom does it, so the monkey seldom does.
            std::erase_if(targets, [&](SceneObject* o) { return o->Name == "Exit" && Uniform(0, 9) > 0; });
            if (!targets.empty()) {
                SceneObject* t = targets[static_cast<std::size_t>(Uniform(0, static_cast<int>(targets.size()) - 1))];
                Input::QueueTap(t->ScreenRect().Center());
                std::string name = t->Path();
                Frames(Uniform(1, 20));
                return "tap " + name;
            }
        }
        if (roll < 65) {
            Vec2 p{UniformF(0, static_cast<float>(Screen::Width())), UniformF(0, static_cast<float>(Screen::Height()))};
            Input::QueueTap(p);
            Frames(Uniform(1, 10));
            return "tap at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        }
        if (roll < 72) {
            Input::QueueBackKey();
            Frames(Uniform(1, 30));
            return "back";
        }
        if (roll < 75) {
            Input::QueueAppPause(true);
            Frames(Uniform(1, 120));
            Input::QueueAppPause(false);
            Frames(1);
            return "app to the background and back";
        }
        if (roll < 78) {
            float s = UniformF(5, 70);
            Frames(static_cast<int>(s / Step));
            return "time jump " + std::to_string(static_cast<int>(s)) + " s";
        }
        if (roll < 84) {
            // One world event in eight is a fault of the data folder; now and then the game is
            // quit and started again while it lasts.
            if (Uniform(0, 7) == 0) {
                const int kind = Uniform(0, 2);
                std::string what = faults.Plant(kind, Uniform(3, 80));
                if (kind < 2 && faults.Active() && Uniform(0, 2) == 0) {
                    App::Quit();
                    return what + ", and the game starts again";
                }
                Frames(Uniform(1, 10));
                return what;
            }
            std::string what = monkey_hooks::WorldEvent(rng);
            Frames(Uniform(1, 10));
            return what;
        }
        float s = UniformF(0.05f, 3.0f);
        Frames(static_cast<int>(s / Step) + 1);
        return "wait " + std::to_string(s) + " s";
    }

    bool WriteFailure(const std::string& line) const {
        if (faults.Active()) return true; // any write may fail then (a shared picture too)
        return line.starts_with("History: ") || line.starts_with("Could not save the preferences");
    }

    bool Fail(const std::string& what, const std::string& why) {
        std::fprintf(stderr, "monkey: seed %llu event %ld (%s): %s\n  replay: quorrel_monkey --seed %llu --events %ld --verbose\n",
                     args.seed, event, what.c_str(), why.c_str(), args.seed, event);
        return false;
    }

    bool Check(const std::string& what) {
        World& w = World::Get();
        int scene = w.ActiveSceneIndex();
        if (scene < 0 || scene > 6) return Fail(what, "scene index " + std::to_string(scene));
        if (auto n = w.Routines().Orphans()) return Fail(what, std::to_string(n) + " routines left on destroyed components");
        if (auto n = Tweens::Orphans()) return Fail(what, std::to_string(n) + " tweens left on destroyed objects");
        std::string problem = monkey_hooks::CheckStores();
        if (!problem.empty()) return Fail(what, problem);
        problem = monkey_hooks::CheckRecords();
        if (!problem.empty()) return Fail(what, problem);
        problem = faults.Check();
        if (!problem.empty()) return Fail(what, problem);
        // Every error line is a fault unless the monkey caused it on purpose: while a fault of the
        // data is planted, and for what it left to write once it is gone, lines of failed writes.
        for (auto& line : Log::Lines())
            if (line.IsError && !monkey_hooks::ExpectedError(line.Text) && !(faults.PlantedAny() && WriteFailure(line.Text)))
                return Fail(what, "the log reports an error: " + line.Text);
        Log::Clear();
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    Args args = ParseArgs(argc, argv);
    Log::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("quorrel-monkey-" + std::to_string(args.seed) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    quorrel::Options options;
    options.Headless = true;
    options.DataDir = dir.string();
    options.Seed = args.seed;
    options.Platform = "android"; // so the back key acts
    // Each seed plays on one of the phone shapes, so a run of seeds covers them all.
    const auto& devices = Screen::Devices();
    options.Device = devices[args.seed % devices.size()].Name;
    monkey_hooks::PrepareOptions(options);
    if (auto code = quorrel::ConfigurePlatform(options)) return *code;
    App::SetTemporaryCachePath((dir / "cache").string()); // the share picture stays in the run's folder
    monkey_hooks::Prepare(options);
    std::string error;
    auto presenter = sdl::CreateHeadlessPresenter(&error);
    if (!presenter) {
        std::fprintf(stderr, "quorrel_monkey: %s\n", error.c_str());
        return 2;
    }
    FrameLoop::Boot(0);
    Faults faults(dir);
    int result = Monkey(args, presenter.get(), faults).Run();
    faults.Lift();
    GameHistory::Close();
    World::Get().Clear();
    monkey_hooks::Finish();
    std::filesystem::remove_all(dir);
    return result;
}

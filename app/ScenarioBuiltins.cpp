// The built-in scenario commands. Every input command queues its event and runs one frame, so the
// game has seen it when the next line runs.
#include "app/ScenarioBuiltins.h"

#include "app/DumpWriter.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioExpectation.h"
#include "app/ScenarioSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Input.h"

#include <filesystem>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

namespace quorrel {

namespace {

using Check = std::function<std::string(const ScenarioLine&)>;
using Run = std::function<void(ScenarioContext&, const ScenarioLine&)>;

// Registers each command as a pair of functions that run at different times. ScenarioScript::Parse
// calls Check on every line before anything runs, and the runner calls Run later, line by line, so
// the Run functions read their words by index and rely on Check having counted them. Input
// commands queue an event and then let one frame pass; file commands make the folder, then write.
// SetsUpWorld stays false here, so the first built-in line of a script ends its head and makes the
// runner load the first scene.
void Add(const std::string& name, Check check, Run run) {
    ScenarioCommand c;
    c.Check = std::move(check);
    c.Run = std::move(run);
    ScenarioCommands::Register(name, std::move(c));
}

// The returned check keeps only the `usage` pointer, so pass a string literal or other text that
// lives as long as the registry.
Check Count(std::size_t min, std::size_t max, const char* usage) {
    return [=](const ScenarioLine& l) { return ScenarioCommands::CheckCount(l, min, max, usage); };
}

// A check on one word that must be a number at least `min`; `whole` asks for an integer. Above
// `max` it is too large to count in frames.
Check NumberArg(const char* usage, double min, double max, bool whole) {
    return [=](const ScenarioLine& l) -> std::string {
        if (auto e = ScenarioCommands::CheckCount(l, 1, 1, usage); !e.empty()) return e;
        double v = 0;
        const bool number = ScenarioScript::ParseNumber(l.Args[0], v);
        // Tested before the other rules so that a number over the limit gets its own message
        // instead of being called "not a number".
        if (number && v > max)
            return "\"" + l.Args[0] + "\" is too " + (whole ? "many frames" : "long a wait") + " for a run to count in frames";
        // With `whole`, 2.5 is refused because its floor is 2; `frames 0` passes and runs no
        // frame.
        if (!number || v < min || (whole && v != std::floor(v)))
            return "\"" + l.Args[0] + "\" is not " + (whole ? "a whole number" : "a number") + " of at least " +
                   std::to_string(static_cast<long long>(min));
        return {};
    };
}

// Only the selector's form is checked here, and the parsed result is dropped. Whether something
// matches is known only when the line runs, since earlier lines can change the scene.
Check SelectorArg(const char* usage) {
    return [=](const ScenarioLine& l) -> std::string {
        if (auto e = ScenarioCommands::CheckCount(l, 1, 1, usage); !e.empty()) return e;
        std::string error;
        if (!ScenarioSelector::Parse(l.Args[0], error)) return error;
        return {};
    };
}

Check FileArg() {
    return [](const ScenarioLine& l) -> std::string {
        if (auto e = ScenarioCommands::CheckCount(l, 1, 1, "FILE"); !e.empty()) return e;
        // A quoted "" counts as a word, so it passes the count and has to be refused separately.
        if (l.Args[0].empty()) return "the file name is empty";
        return {};
    };
}

// Gives 0 for a word that is not a number; callers pass words that their Check has already parsed.
double Num(const std::string& word) {
    double v = 0;
    ScenarioScript::ParseNumber(word, v);
    return v;
}

// A script may write into folders it names for the first time (`dump out/a.json`).
void MakeParentFolders(const ScenarioLine& l) {
    const std::filesystem::path parent = std::filesystem::path(l.Args[0]).parent_path();
    // "a.json" has no parent part and needs no folder, while "out/a.json" gives "out".
    if (parent.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // Judged by `ec`, not by the return value: create_directories also returns false when the
    // folder already exists, which is no error.
    if (ec) throw ScenarioError(l.Command + ": cannot make the folder \"" + parent.string() + "\": " + ec.message());
}

void WriteJson(const ScenarioLine& l, const nlohmann::ordered_json& json) {
    MakeParentFolders(l);
    std::string error;
    if (!DumpWriter::WriteFile(l.Args[0], json, error)) throw ScenarioError(l.Command + ": " + error);
}

void TapAt(ScenarioContext& ctx, engine::Vec2 at) {
    engine::Input::QueueTap(at);
    ctx.RunFrames(1);
}

void Screenshot(ScenarioContext& ctx, const ScenarioLine& l) {
    struct Result {
        // Done says that the callback came, Ok whether the capture worked; both are needed to tell
        // a capture that never ended from one that failed.
        bool Done = false, Ok = false;
        std::string Error;
    };
    // Shared with the capture's callback, which may outlive this call when a capture never ends.
    auto result = std::make_shared<Result>();
    MakeParentFolders(l);
    engine::Capture::RequestPng(l.Args[0], [result](bool ok, const std::string& error) {
        result->Done = true;
        result->Ok = ok;
        result->Error = error;
    });
    // The capture is taken at the end of the next frame; headless, it is written before the one after.
    for (int i = 0; i < 60 && !result->Done; ++i) ctx.RunFrames(1);
    // After the game has quit RunFrames does nothing, so the loop uses up its 60 turns at once and
    // ends here with Done still false.
    if (!result->Done) throw ScenarioError("screenshot: the capture did not finish (has the game quit?)");
    if (!result->Ok) throw ScenarioError("screenshot: " + result->Error);
}

void Expect(ScenarioContext& ctx, const ScenarioLine& l) {
    std::string error;
    // The Check at load time kept only the message, so the same four words are parsed again here
    // to get the expectation itself.
    auto e = ScenarioExpectation::Parse(l.Args, error);
    if (!e) throw ScenarioError("expect: " + error);
    // Hidden objects count too, or a script could not check that something is inactive.
    engine::SceneObject* o = ctx.Select(e->Selector(), true);
    // A missing object is a failed expectation, so the script goes on; `tap` throws in the same
    // case and ends the run.
    if (!o) {
        ctx.Fail("expected " + e->Selector() + " " + e->Describe() + ", but nothing matches " + e->Selector());
        return;
    }
    auto outcome = e->Check(*o);
    if (!outcome.Held) ctx.Fail("expected " + e->Selector() + " " + e->Describe() + ", actual " + outcome.Actual);
}

} // namespace

// Called by ScenarioCommands::EnsureInstalled ahead of the extensions. Each entry pairs a check
// with an action that depends on it, so a change to the words a command takes has to be made in
// both.
void RegisterBuiltinScenarioCommands() {
    Add("wait", NumberArg("SECONDS", 0, ScenarioScript::MaxWaitSeconds, false),
        [](ScenarioContext& ctx, const ScenarioLine& l) { ctx.RunSeconds(Num(l.Args[0])); });
    // The cast to an integer loses nothing, as the check lets through only whole numbers from 0 to
    // MaxFrames.
    Add("frames", NumberArg("FRAMES", 0, ScenarioScript::MaxFrames, true),
        [](ScenarioContext& ctx, const ScenarioLine& l) { ctx.RunFrames(static_cast<std::int64_t>(Num(l.Args[0]))); });
    Add("tap", SelectorArg("SELECTOR"), [](ScenarioContext& ctx, const ScenarioLine& l) {
        // Unlike `expect`, a tap takes only an object that is active and has a non-zero rectangle,
        // because it needs a place on the screen.
        engine::SceneObject* o = ctx.Select(l.Args[0], false);
        if (!o) throw ScenarioError("tap: nothing on screen matches " + l.Args[0]);
        TapAt(ctx, o->ScreenRect().Center());
    });
    Add("tapxy",
        [](const ScenarioLine& l) -> std::string {
            if (auto e = ScenarioCommands::CheckCount(l, 2, 2, "X Y"); !e.empty()) return e;
            double v = 0;
            // ParseNumber accepts any finite double, but the tap takes floats: 1e39 would not fit
            // one, and converting it is undefined, so it is refused here.
            for (auto& a : l.Args)
                if (!ScenarioScript::ParseNumber(a, v) || std::fabs(v) > std::numeric_limits<float>::max())
                    return "\"" + a + "\" is not a number of screen pixels";
            return {};
        },
        [](ScenarioContext& ctx, const ScenarioLine& l) {
            TapAt(ctx, {static_cast<float>(Num(l.Args[0])), static_cast<float>(Num(l.Args[1]))});
        });
    Add("back", Count(0, 0, "no words after back"), [](ScenarioContext& ctx, const ScenarioLine&) {
        engine::Input::QueueBackKey();
        ctx.RunFrames(1);
    });
    Add("app-pause", Count(0, 0, "no words after app-pause"), [](ScenarioContext& ctx, const ScenarioLine&) {
        engine::Input::QueueAppPause(true);
        ctx.RunFrames(1);
    });
    Add("app-resume", Count(0, 0, "no words after app-resume"), [](ScenarioContext& ctx, const ScenarioLine&) {
        engine::Input::QueueAppPause(false);
        ctx.RunFrames(1);
    });
    // No frame runs for `dump` or `prefs`: they write things as the line before left them.
    Add("dump", FileArg(), [](ScenarioContext&, const ScenarioLine& l) { WriteJson(l, DumpWriter::State()); });
    Add("prefs", FileArg(), [](ScenarioContext&, const ScenarioLine& l) { WriteJson(l, DumpWriter::Preferences()); });
    Add("screenshot", FileArg(), Screenshot);
    Add("expect",
        [](const ScenarioLine& l) {
            // An empty string means a well-formed line, so the message is handed on only when
            // Parse gives nothing.
            std::string error;
            return ScenarioExpectation::Parse(l.Args, error) ? std::string{} : error;
        },
        Expect);
}

} // namespace quorrel

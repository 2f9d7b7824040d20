/*
 * Turns the command line into an Options and decides whether the run goes on. CLI11 fills the
 * fields and applies the checks attached to each option while it parses. The seed, the challenge
 * and the game's name are checked afterwards by the game's own readers, which know rules a range
 * or a list cannot express. An exit code tells the caller to stop: 0 after the help or the
 * version, 2 after a mistake, which is explained in one line on stderr. No value means the run may
 * start.
 */
#include "app/Options.h"

#include "Version.h"
#include "engine/core/Log.h"
#include "game/ChallengeCode.h"
#include "game/GameType.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace quorrel {

namespace {
// A seed is a whole number the generator takes as it is: 0 to 2^64 - 1, digits only (no sign,
// which a plain unsigned reading would wrap round, and nothing that overflows).
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: 18446744073709551616 is one past the limit, so
    // from_chars reports it out of range and there is no seed. Leading zeros do no harm, as 007
    // reads as 7.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

// An option with a value that is not given leaves its field as the caller set it, so the defaults
// are those already in `o`.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    // A range check lets a value that is not a number through (every comparison with NaN is
    // false): each number of the command line must be finite first.
    const CLI::Validator Finite(
        [](std::string& text) -> std::string {
            double v = 0;
            const char* begin = text.data();
            // from_chars takes no leading plus and would refuse +0.5. The sign is skipped for this
            // test only; the text itself stays as typed.
            if (!text.empty() && text.front() == '+') ++begin;
            auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
            // Each part catches something else: abc gives an error, 0.1s leaves the s unread, and
            // nan or inf reads without an error but is not finite.
            if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v))
                return "\"" + text + "\" is not a finite number";
            // To CLI11 an empty result accepts the value, and other text is the reason for
            // refusing it.
            return {};
        },
        "FINITE");
    // An empty value is a mistake (an unset variable in a script), never the same as no option.
    const CLI::Validator NonEmpty(
        [](std::string& text) -> std::string { return text.empty() ? "the value is empty" : std::string(); }, "TEXT");
    CLI::App cli{"Quorrel: tap the numbers of the board in order, as fast as you can."};
    // The version is printed once the whole command line has been read, so a mistyped option
    // beside it is still an error.
    bool version = false;
    cli.add_flag("--version", version, "Print the version and exit");
    cli.add_flag("--headless", o.Headless, "Run without a window (tests and automation)");
    cli.add_option("--screenshot", o.Screenshot, "Capture the screen as PNG after the first frames and exit")->check(NonEmpty);
    cli.add_option("--device", o.Device, "Screen size and safe area: phone (default), phone-flat, phone-16x9, phone-small, phone-wide-notch")->check(NonEmpty);
    cli.add_option("--window-height", o.WindowHeight, "Window height in pixels")->check(CLI::Range(200, 10000));
    cli.add_option("--script", o.Script, "Run a scenario script headless and exit")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.DataDir, "Folder for the preferences (a fresh folder is a fresh install)")->check(NonEmpty);
    // Read as plain text so that ParseSeed sees what was typed. It needs no NonEmpty, since
    // ParseSeed refuses an empty text itself.
    std::string seed;
    cli.add_option("--seed", seed, "Seed the shared random generator (0 to 18446744073709551615)");
    // Both ends of a range are accepted, here 0 and 6.
    cli.add_option("--scene", o.Scene, "Start at scene N (0-6) after the main menu's start-up")->check(CLI::Range(0, 6));
    cli.add_option("--mode", o.Mode, "Chosen game before the first scene: Normal, Reverse, Timed, Infinite, Roman, Mirror")->check(NonEmpty);
    // The match is exact, so Android with a capital is refused.
    cli.add_option("--platform", o.Platform, "The platform the game believes it runs on")->check(CLI::IsMember({"desktop", "android"}));
    // The lower bound keeps the step above zero; --ads-latency, in contrast, may be 0.
    cli.add_option("--frame-step", o.FrameStep, "Seconds per frame in headless runs")->check(Finite)->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--probe-url", o.ProbeUrl, "Address of the connectivity probe")->check(NonEmpty);
    cli.add_option("--log", o.LogFile, "Also write the log to this file")->check(NonEmpty);
    cli.add_flag("--draw", o.Draw, "Headless: draw every frame");
    cli.add_option("--frames", o.Frames, "Headless without a script: frames to run")->check(CLI::Range(1, 100000000));
    cli.add_option("--ads", o.Ads, "Simulated advertisements fill or fail")->check(CLI::IsMember({"fill", "fail"}));
    cli.add_option("--ads-latency", o.AdsLatency, "Seconds a simulated advertisement takes to load")->check(Finite)->check(CLI::Range(0.0, 600.0));
    cli.add_flag("--offline", o.Offline, "Start with the network switched off");
    cli.add_option("--frame-log", o.FrameLog, "Write each frame's start and working time to this file at exit (benchmarks)")->check(NonEmpty);
    cli.add_option("--export-history", o.ExportHistory, "Write the history of every game played as CSV to this file and exit")->check(NonEmpty);
    cli.add_flag("--deal-table", o.DealTable, "Print every game's deal for a table of seeds and exit (a test aid)");
    cli.add_option("--challenge", o.Challenge, "Open a friend's challenge (its code, or the whole link) in its game's lobby");
    // The help request is itself a kind of ParseError, so it has to be caught first; the other way
    // round, --help would end as a mistake with 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        // The message can quote what was typed, so it goes through Printable, as the seed and the
        // game's name do below.
        std::cerr << "quorrel: " << engine::Log::Printable(e.what()) << " (see --help)\n";
        return 2;
    }
    // Asks whether the option was given, not whether its text is empty: an empty --seed is then an
    // error and not a run without a seed.
    if (cli.count("--seed")) {
        o.Seed = ParseSeed(seed);
        if (!o.Seed) {
            std::cerr << "quorrel: --seed: \"" << engine::Log::Printable(seed) << "\" is not a whole number from 0 to 18446744073709551615 (see --help)\n";
            return 2;
        }
    }
    if (cli.count("--challenge")) {
        // Only the verdict is used here. The text stays in `o` as typed and is handed on when the
        // player's choices are set.
        const auto read = ChallengeCode::FromText(o.Challenge);
        if (!read.Value) {
            std::cerr << "quorrel: --challenge: " << read.Error << '\n';
            return 2;
        }
    }
    // Empty can only mean not given, because NonEmpty has already refused an empty value.
    if (!o.Mode.empty() && !ParseGameType(o.Mode, true)) {
        std::cerr << "quorrel: --mode: unknown game \"" << engine::Log::Printable(o.Mode) << "\" (see --help)\n";
        return 2;
    }
    // With --version --seed 1.5 the seed is refused above and the result is 2. --help differs: it
    // leaves from within the parse, so the same seed beside it goes unread and the result is 0.
    if (version) {
        std::cout << "quorrel " << QUORREL_VERSION << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace quorrel

// A scenario script read into lines of words: one command a line, `#` starts a comment, blank
// lines are skipped, words with spaces are quoted ("PLAY AGAIN", with \n for a line feed).
// Every line is checked against the registered commands before anything runs.
#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

struct ScenarioLine {
    int Number = 0;                 // 1-based line of the script
    std::string Command;
    std::vector<std::string> Args;  // the words after the command, quotes removed
};

class ScenarioScript {
public:
    std::vector<ScenarioLine> Lines;

    // Reads and checks the whole script. On a malformed line returns false with a one-line
    // message "NAME:LINE: what is wrong" in `error`.
    static bool Parse(std::istream& in, const std::string& name, ScenarioScript& out, std::string& error);
    // Splits one line into words (a comment ends it). False with a message on an open quote.
    static bool Split(std::string_view text, std::vector<std::string>& words, std::string& error);
    // A whole word as a number written as the command line takes one: digits with at most one
    // decimal point and an optional sign ("3", "-0.5"; not "1e3", "0x10" or "inf").
    static bool ParseNumber(std::string_view word, double& out);
    // A message as one readable line: line feeds, control bytes and bytes that are not UTF-8
    // escaped (\n, \x01, \xff).
    static std::string OneLine(const std::string& text);

    // The most frames a script may ask for at once, as --frames, and the longest wait: as many
    // frames at the default step of 1/60 s (about 19 days of game time).
    static constexpr double MaxFrames = 100000000;
    static constexpr double MaxWaitSeconds = MaxFrames / 60.0;
    // The longest time a simulated advertisement may take to load, as --ads-latency.
    static constexpr double MaxAdsLatency = 600;
    // The most frames a run can count (a little below 2^63).
    static constexpr double MaxCountableFrames = 9.0e18;
};

} // namespace quorrel

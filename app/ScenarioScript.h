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
    // A whole word as a finite number ("3", "-0.5", "1e3").
    static bool ParseNumber(std::string_view word, double& out);
    // A message as one readable line: line feeds and control bytes escaped (\n, \x01).
    static std::string OneLine(const std::string& text);

    // The most frames a run can count (a little below 2^63), and so the longest wait a script
    // may ask for at the shortest frame step of the command line (0.0001 s).
    static constexpr double MaxFrames = 9.0e18;
    static constexpr double MaxWaitSeconds = MaxFrames * 0.0001;
};

} // namespace quorrel

// The instruction texts are built at compile time from the Normal text's lines, so the other
// five differ from it only in the lines that really change.
#include "game/MyStrings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "game/Modes.h"

namespace quorrel {

namespace {

using Lines = std::array<std::string_view, 13>;

// The position of each line matters: the other games replace lines by number, so adding or
// removing one here shifts the target of every change after it. The size in Lines has to follow
// too, because an initialiser with too few entries still compiles and leaves empty lines at the
// end.
constexpr Lines normalLines{
    "<b><u>Objective</u></b>",
    "Tap numbers in increasing order from 1 to 50 as fast as possible.",
    "",
    "<b><u>Game Over</u></b>",
    "If you reach Tile 50 or If you make 3 wrong taps. Score is eligible for highscore only if you reach tile 50.",
    "",
    "<b><u>Tools</u></b>",
    "<size=150%><sprite=2></size=150%><b><u><indent=10%>Wrong Clicks: </u></b>You get 3 wrong clicks, 4th wrong click ends the game.</indent=10%>",
    "<size=150%><sprite=0></size=150%><b><u><indent=10%>Focus Mode: </u></b>Use this to hide everything except the numbers, so you can concentrate on tapping.</indent=10%>",
    "<size=150%><sprite=1></size=150%><b><u><indent=10%>Lens: </u></b>Use this to find the number you are not able to find. You get 3 finds.</indent=10%>",
    "<size=150%><sprite=3></size=150%><b><u><indent=10%>Pause: </u></b>Pause the game. Timer is also paused.</indent=10%>",
    "<size=150%><sprite=4></size=150%><b><u><indent=10%>Timer: </u></b>Score and Elapsed time in seconds since game start.</indent=10%>",
    "<size=150%><sprite=5></size=150%><b><u><indent=10%>Target: </u></b>Shows the Next Number you need to tap.</indent=10%>",
};

// Line numbers below count from 1, as the lines are read on screen.
struct LineChange {
    // Valid from 1 to 13.
    std::size_t Line;
    std::string_view Text;
};

// Works on a copy of the Normal lines, so a line without a change is inherited and an edit to it
// reaches every game. N is deduced from the list of changes.
template <std::size_t N>
constexpr Lines ChangedLines(const std::array<LineChange, N>& changes) {
    Lines lines = normalLines;
    for (const LineChange& change : changes) lines[change.Line - 1] = change.Text;
    return lines;
}

// Has to count exactly what Join writes: thirteen lines give 12 line feeds plus the characters of
// each line.
constexpr std::size_t JoinedLength(const Lines& lines) {
    std::size_t length = lines.size() - 1; // the line feeds between lines
    for (std::string_view line : lines) length += line.size();
    return length;
}

// The length is a template argument because an array's size must be known at compile time. One too
// small fails to compile; one too large would leave null characters at the end of the text.
template <std::size_t Length>
constexpr std::array<char, Length> Join(const Lines& lines) {
    std::array<char, Length> text{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Placed before each line except the first, which is why the last line has no feed after
        // it.
        if (i > 0) text[at++] = '\n';
        for (char c : lines[i]) text[at++] = c;
    }
    return text;
}

constexpr Lines reverseLines = ChangedLines(std::array{
    LineChange{2, "Tap numbers in decreasing order from 50 to 1 as fast as possible."},
    LineChange{5, "If you reach Tile 1 or If you make 3 wrong taps. Score is eligible for highscore only if you reach tile 1."},
});

// The objective line of Timed has no full stop, as it always read.
constexpr Lines timedLines = ChangedLines(std::array{
    LineChange{2, "Tap numbers in increasing order from 1 to as high as you can within 60 seconds"},
    LineChange{5, "If timer becomes 0 or If you make 3 wrong taps. Score is eligible for highscore only if timer hits 0."},
});

constexpr Lines infiniteLines = ChangedLines(std::array{
    LineChange{2, "Tap numbers in increasing order from 1 to as high as you can before the Timer hits 0. You get 10s for each tap at the beginning, after every 10 taps, the time per tap reduces."},
    LineChange{5, "If timer becomes 0 or If you make 1 wrong tap."},
    LineChange{8, "<size=150%><sprite=2></size=150%><b><u><indent=10%>Wrong Clicks: </u></b>You get 0 wrong clicks, 1st wrong click ends the game.</indent=10%>"},
});

constexpr Lines romanLines = ChangedLines(std::array{
    LineChange{2, "Tap numbers in increasing order from I to L (1 to 50) as fast as possible."},
    LineChange{5, "If you reach Tile L or If you make 3 wrong taps. Score is eligible for highscore only if you reach tile L."},
});

constexpr Lines mirrorLines = ChangedLines(std::array{
    LineChange{2, "Tap the mirrored numbers in increasing order from 1 to 50 as fast as possible."},
});

// These arrays hold the characters that the public views point into, so they need static storage.
// Each call names its lines twice, for the length and for the content, and both must be the same
// set.
constexpr auto normalText = Join<JoinedLength(normalLines)>(normalLines);
constexpr auto reverseText = Join<JoinedLength(reverseLines)>(reverseLines);
constexpr auto timedText = Join<JoinedLength(timedLines)>(timedLines);
constexpr auto infiniteText = Join<JoinedLength(infiniteLines)>(infiniteLines);
constexpr auto romanText = Join<JoinedLength(romanLines)>(romanLines);
constexpr auto mirrorText = Join<JoinedLength(mirrorLines)>(mirrorLines);

// The array has no terminating null, so readers must go by the view's size and not pass data() as
// a C string.
template <std::size_t Length>
constexpr std::string_view View(const std::array<char, Length>& text) {
    return {text.data(), text.size()};
}

} // namespace

// Constant-initialised, so they are ready before any other file's start-up code could read them.
constinit const std::string_view MyStrings::NormalModeInstructions = View(normalText);
constinit const std::string_view MyStrings::ReverseModeInstructions = View(reverseText);
constinit const std::string_view MyStrings::TimedModeInstructions = View(timedText);
constinit const std::string_view MyStrings::InfiniteModeInstructions = View(infiniteText);
constinit const std::string_view MyStrings::RomanModeInstructions = View(romanText);
constinit const std::string_view MyStrings::MirrorModeInstructions = View(mirrorText);

// Mode is read at each call, so a text fetched before the game changes does not follow it.
std::string_view MyStrings::Instructions() {
    switch (Modes::Mode) {
    case GameType::Reverse: return ReverseModeInstructions;
    case GameType::Timed: return TimedModeInstructions;
    case GameType::Infinite: return InfiniteModeInstructions;
    case GameType::Roman: return RomanModeInstructions;
    case GameType::Mirror: return MirrorModeInstructions;
    // Leaves the switch for the shared return below, which also serves values outside the
    // enumeration. With no default label, compilers that check switches over enumerations can warn
    // when a new game has no case.
    case GameType::Normal: break;
    }
    return NormalModeInstructions;
}

} // namespace quorrel

// The command line of `quorrel`.
#pragma once
#include <optional>
#include <string>

namespace quorrel {

struct Options {
    bool Headless = false;
    std::string Screenshot;          // capture after the first frames and exit
    std::string Device;              // screen size and safe area
    int WindowHeight = 0;            // 0: fit the desktop
    std::string Script;              // scenario script (headless)
    std::string DataDir;             // preferences folder
    std::optional<unsigned long long> Seed;
    std::optional<int> Scene;        // first scene (test aid)
    std::string Mode;                // chosen game before the first scene (test aid)
    std::string Platform = "desktop";
    float FrameStep = 1.0f / 60.0f;  // seconds per headless frame
    std::string ProbeUrl;
    std::string LogFile;
    bool Draw = false;               // headless: draw every frame
    int Frames = 120;                // headless without a script: frames to run
    std::string Ads;                 // fill|fail
    std::optional<float> AdsLatency;
    bool Offline = false;
    std::string FrameLog;            // write per-frame timings here at exit (benchmarks)
    std::string ExportHistory;       // write the games' history as CSV here and exit
    std::string Challenge;           // a friend's challenge (its code or link): open its lobby
    bool DealTable = false;          // print every game's deal for the table of seeds and exit
};

// Parses argv. On --help or --version prints and returns an exit code of 0; on an error prints a
// one-line message and returns 2. Otherwise returns nothing and fills `out`.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

} // namespace quorrel

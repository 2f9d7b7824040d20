// A helper for the crash-safety check of saved preferences.
//   prefs_saveloop write DIR   saves generation after generation of entries until killed
//   prefs_saveloop check DIR   exits 0 when the file reads back whole and self-consistent
// Every generation writes the same number into every entry, so a torn or mixed file shows up
// as entries that disagree; a missing file after the first save shows up as a reset. Saves go
// to the writer thread; every few generations the loop waits for them (Flush) and notes the
// generation then surely on disk in DIR/flushed, which the file must never fall behind.
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using engine::Preferences;

namespace {
constexpr int Keys = 24;

std::string Key(int i) { return "entry" + std::to_string(i); }

std::string FlushedPath(const std::string& dir) { return (std::filesystem::path(dir) / "flushed").string(); }

// Replaced whole (a rename), so a kill leaves the old note or the new one.
void NoteFlushed(const std::string& dir, int gen) {
    const std::string tmp = FlushedPath(dir) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << gen << '\n';
    }
    std::filesystem::rename(tmp, FlushedPath(dir));
}

int Flushed(const std::string& dir) {
    std::ifstream in(FlushedPath(dir));
    int gen = 0;
    return in >> gen ? gen : 0;
}

int Write(const std::string& dir) {
    Preferences::Open(dir);
    int gen = Preferences::GetInt("generation", 0);
    for (;;) {
        ++gen;
        Preferences::SetInt("generation", gen);
        for (int i = 0; i < Keys; ++i) {
            if (i % 2) Preferences::SetInt(Key(i), gen);
            else Preferences::SetFloat(Key(i), static_cast<float>(gen) + 0.5f);
        }
        if (!Preferences::Save()) return 1;
        if (gen % 4 == 0) {
            if (!Preferences::Flush()) return 1;
            NoteFlushed(dir, gen);
        }
    }
}

int Check(const std::string& dir) {
    engine::Log::SetEchoToStderr(false);
    std::string file = (std::filesystem::path(dir) / "preferences.txt").string();
    if (!std::filesystem::exists(file)) {
        std::fprintf(stderr, "no preferences file after a save\n");
        return 1;
    }
    Preferences::Open(dir);
    if (!std::filesystem::exists(file)) {
        std::fprintf(stderr, "the preferences file could not be read\n");
        return 1;
    }
    int gen = Preferences::GetInt("generation", -1);
    if (gen < 1) {
        std::fprintf(stderr, "the generation is missing\n");
        return 1;
    }
    for (int i = 0; i < Keys; ++i) {
        bool ok = (i % 2) ? Preferences::GetInt(Key(i), -1) == gen
                          : Preferences::GetFloat(Key(i), -1) == static_cast<float>(gen) + 0.5f;
        if (!ok) {
            std::fprintf(stderr, "entry %d does not belong to generation %d\n", i, gen);
            return 1;
        }
    }
    if (gen < Flushed(dir)) {
        std::fprintf(stderr, "generation %d is older than the last flushed save %d\n", gen, Flushed(dir));
        return 1;
    }
    std::printf("%d\n", gen);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s write|check DIR\n", argv[0]);
        return 2;
    }
    if (!std::strcmp(argv[1], "write")) return Write(argv[2]);
    if (!std::strcmp(argv[1], "check")) return Check(argv[2]);
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}

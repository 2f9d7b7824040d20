// The persistent key-value store for the player's records, switches and counters.
// Integer and float entries live in one small text file; Save() has a writer thread replace it
// atomically (temporary file, fsync, rename), so a crash leaves either the old file or the new one.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
public:
    using Value = std::variant<std::int32_t, float>;

    // Points the store at a folder and reads its file. A file that is not a preferences file is
    // moved aside (logged) and the store starts empty; one that cannot be read at all (no
    // permission, an I/O error) is left as it is and the run saves nothing. Creates the folder
    // when it is missing.
    static void Open(const std::string& folder);
    // Default folder: $XDG_DATA_HOME/quorrel (an absolute one), else ~/.local/share/quorrel;
    // empty when neither is set.
    static std::string DefaultFolder();
    static std::string FilePath();
    // Where the file of `folder` is (the export must not write over it).
    static std::string FilePathIn(const std::string& folder);

    static bool HasKey(const std::string& key);
    static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Hands the whole set of entries to the writer thread and returns at once; the writer always
    // writes the newest set handed over. False when the last write had failed (it was logged;
    // the entries stay in memory and this save tries again). Builds without threads write here.
    static bool Save();
    // Waits until every save so far is on disk (or has failed): at a clean quit, when the app
    // goes to the background, and wherever a caller needs the file written. True when the newest
    // save was written.
    static bool Flush();
    // Saves only when something changed since the last save (used at a clean quit).
    static bool SaveIfDirty();
    // Entries changed since the last save, or the last write failed.
    static bool Dirty();
    // From now until the next Open, nothing is written: the entries change in memory only and
    // Save and Flush report that they were not saved. `why` is a clause for messages ("another
    // copy of the game is using ..."). Open does this by itself for a file it may not read.
    static void StopSaving(const std::string& why);
    static const std::string& NotSaving();
    // The last write failed, or changes are waiting that this run does not save.
    static bool SaveFailed();
    // The writer's own time for its last write, in milliseconds.
    static double LastWriteMs();

    static const std::map<std::string, Value>& Entries();

    // The file format, shared with the fuzzer and tests: parse returns nothing for a file that
    // is not a whole, well-formed preferences file.
    static std::optional<std::map<std::string, Value>> Parse(const std::string& content);

    // What the store makes of a file at start: one bad entry costs that entry only.
    struct Reading {
        enum class Shape {
            Whole,      // header and closing count line: every entry that parses is kept
            Cut,        // header but no closing line: the complete entries are kept
            Unreadable, // not a preferences file at all: set aside
        };
        Shape shape = Shape::Unreadable;
        std::map<std::string, Value> entries;
        std::vector<std::string> problems; // one line per entry (or line) left out, naming its key
    };
    static Reading Read(const std::string& content);

    // Temporary files of a save ("preferences.txt.tmp-PID") whose process no longer runs are a
    // save cut short by a kill; Open() removes them (logged). Returns how many it removed.
    static int RemoveLeftoverTemporaries(const std::string& folder);
    static std::string Serialize(const std::map<std::string, Value>& entries);
};

} // namespace engine

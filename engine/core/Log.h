// The game's log: plain lines and error lines, written to standard error, optionally to a file,
// and kept in a ring in memory so tests and the scenario runner can read what was said.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    bool IsError = false;
    std::string Text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);

    // The most recent lines, oldest first (at most RingSize).
    static std::vector<LogLine> Lines();
    static bool Contains(const std::string& fragment);
    static void Clear();

    // Also append every line to this file (empty path: stop). False when it cannot be opened
    // for writing (then no file is written).
    static bool SetFile(const std::string& path);
    // False once a line could not be written to the file (a full disk, /dev/full): the run
    // then says so at its end.
    static bool FileWritten();
    // Standard error can be silenced for tests that provoke many lines.
    static void SetEchoToStderr(bool echo);

    static constexpr std::size_t RingSize = 2000;

    // `text` as one printable line: line feeds, control bytes and bytes that are not UTF-8 are
    // written as escapes (\n, \x1b, \xff), a backslash stays itself. Every message that quotes
    // what came from outside (a name, a file's content) goes through it.
    static std::string Printable(const std::string& text);
};

} // namespace engine

/*
 * Keeps the latest log lines in memory and copies each to standard error and, when one is set, to
 * a file. Info and Error both go through Write, which escapes the text first and then stores and
 * writes it under one lock. The state belongs to the current Runtime, and the calls that read or
 * change it take the same mutex.
 */
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex; // the ads stand-in may log from its own thread
    std::deque<LogLine> ring;
    std::ofstream file;
    bool fileFailed = false;
    bool echo = true;
};
LogState& State() { return Runtime::Current().Get<LogState>(); }

void Write(bool error, const std::string& raw) {
    const std::string text = Log::Printable(raw);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Trimming right after the push keeps the ring at RingSize at most, with the oldest lines
    // dropped first.
    s.ring.push_back({error, text});
    while (s.ring.size() > Log::RingSize) s.ring.pop_front();
    if (s.echo) {
        // A line that could not be written (standard error on a full disk) would leave the stream
        // failed, and every later line lost with it: each line gets its own try.
        std::cerr.clear();
        std::cerr << (error ? "error: " : "") << text << '\n';
    }
    if (s.file.is_open()) {
        // The flush makes a failed write show in the stream's state at once; the flag set from it
        // stays until the next SetFile.
        s.file << (error ? "error: " : "") << text << '\n' << std::flush;
        if (!s.file) s.fileFailed = true;
    }
}
} // namespace

// The length of the well-formed UTF-8 sequence at `p` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
static std::size_t Utf8Length(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes, while a
    // continuation byte such as 0x80 matches no case and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // 0xC0 and 0xC1 could only encode values below 0x80, which fit in one byte.
    if (n == 2 && c < 0xC2) return 0;
    // After 0xE0 a low second byte means an overlong form; after 0xED a high one means a
    // surrogate.
    if (n == 3 && ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && p[1] < 0x90) || c > 0xF4 || (c == 0xF4 && p[1] >= 0x90))) return 0;
    return n;
}

std::string Log::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = p[i];
        const std::size_t n = Utf8Length(p + i, text.size() - i);
        // Tested before the control range, which also holds the newline, so that it becomes a
        // readable escape and an entry stays on one line.
        if (c == '\n') out += "\\n";
        else if (n == 0 || c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // Only one byte is passed after an escape, so decoding resumes at the very next: C3 28
        // gives "\xc3(".
        ++i;
    }
    return out;
}

void Log::Info(const std::string& text) { Write(false, text); }
void Log::Error(const std::string& text) { Write(true, text); }

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

bool Log::Contains(const std::string& fragment) {
    // Lines returns a copy and has released the lock by the time the search runs.
    for (auto& l : Lines())
        if (l.Text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.fileFailed = false;
    // An empty path just ends file logging and counts as success.
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

bool Log::FileWritten() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Also true when no file has been set.
    return !s.fileFailed;
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace engine

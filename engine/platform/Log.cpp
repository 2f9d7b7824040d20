/*
 * Passes each line to a ring in memory, to standard error and to an optional file, in that order
 * and under one mutex, so lines from different threads do not mix. The ring drops its oldest line
 * once it exceeds RingSize.
 */
#include "engine/platform/Log.h"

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
    bool echo = true;
};
LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static LogState s;
    return s;
}

void Write(bool error, const std::string& text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.push_back({error, text});
    while (s.ring.size() > Log::RingSize) s.ring.pop_front();
    if (s.echo) std::cerr << (error ? "error: " : "") << text << '\n';
    if (s.file.is_open()) s.file << (error ? "error: " : "") << text << '\n' << std::flush;
}
} // namespace

void Log::Info(const std::string& text) { Write(false, text); }
void Log::Error(const std::string& text) { Write(true, text); }

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

bool Log::Contains(const std::string& fragment) {
    // Lines takes the mutex itself and returns a copy; holding the lock here too would deadlock,
    // as std::mutex is not recursive.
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
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace engine

/*
 * Replaces a folder's preferences.txt with a whole set of entries and remembers whether the last
 * write failed and how long it took. WriteFile does the disk work in both builds; the macro below
 * decides who calls it. Without threads, Queue calls it directly and returns once the write is
 * over. With threads, Queue puts the set into a single slot under a mutex, Run takes it out and
 * writes it with the mutex released, and Flush waits on two counters until its sets are dealt
 * with.
 */
#include "engine/platform/PreferencesWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(QUORREL_NO_THREADS)
#define QUORREL_NO_THREADS 1
#endif

#ifndef QUORREL_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#endif

namespace engine::prefs {

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than it was given, so each pass goes on from done: if 4 of 10 bytes
// went out, the next call offers the 6 from offset 4. Empty data succeeds without a call.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal came before any byte was written, so done still holds and the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

bool WriteFile(const std::string& folder, const std::string& data, std::string& error) {
    std::error_code ec;
    // The error code is not looked at: if the folder is still missing, the open below fails and
    // reports it.
    fs::create_directories(folder, ec);
    const std::string target = (fs::path(folder) / "preferences.txt").string();
    // Kept in the target's own folder because rename replaces a file in one step only within one
    // file system.
    const std::string tmp = target + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Could not save the preferences in " + folder + ": cannot create " + tmp;
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; it can report a late write
    // error itself.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        error = "Could not save the preferences to " + target;
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened or synced does not
    // fail the save.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

#ifdef QUORREL_NO_THREADS

namespace {
bool failed = false;
double lastMs = 0;
} // namespace

bool WriterThreadBuilt() { return false; }

void Queue(const std::string& folder, Entries entries) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // Serialising counts towards the measured time, here as in the threaded build.
    failed = !WriteFile(folder, Preferences::Serialize(entries), error);
    lastMs = Since(start);
    if (failed) Log::Error(error);
}

// Queue has finished its write before it returns, so there is nothing to wait for.
bool Flush() { return !failed; }
bool LastFailed() { return failed; }
void ForgetFailure() { failed = false; }
double LastWriteMs() { return lastMs; }

#else

namespace {

class Writer {
public:
    Writer() {
        Log::Contains(""); // the log outlives the writer, which may still log while it stops
        thread = std::thread([this] { Run(); });
    }
    ~Writer() {
        {
            // Set under the mutex so the change cannot slip in between Run's test and its sleep,
            // where the wake-up would be lost.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join(); // what is queued is written first
    }

    void Queue(std::string folder, Entries entries) {
        {
            std::lock_guard lock(mutex);
            next = Set{std::move(folder), std::move(entries)};
            // Counts replaced sets too, so a Flush waiting for one of those is released by the
            // write of its successor.
            ++queued;
        }
        wake.notify_one();
    }

    bool Flush() {
        std::unique_lock lock(mutex);
        // Fixed on entry, so sets queued later by other threads do not prolong the wait. If
        // nothing was ever queued, 0 >= 0 lets it through at once.
        const std::uint64_t wanted = queued;
        settled.wait(lock, [&] { return written >= wanted; });
        return !failed;
    }

    bool Failed() {
        std::lock_guard lock(mutex);
        return failed;
    }
    void ForgetFailure() {
        std::lock_guard lock(mutex);
        failed = false;
    }
    double LastMs() {
        std::lock_guard lock(mutex);
        return lastMs;
    }

private:
    struct Set {
        std::string Folder;
        Entries Values;
    };

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || next.has_value(); });
            if (!next) return; // stopping, nothing left
            Set set = std::move(*next);
            // Moving the set out leaves the optional engaged; without the reset the loop would
            // write the emptied set next.
            next.reset();
            const std::uint64_t generation = queued; // the newest set queued so far is this one
            // Released during the write so that Queue, called from the frame, never waits for the
            // disk.
            lock.unlock();
            const auto start = std::chrono::steady_clock::now();
            std::string error;
            const bool ok = WriteFile(set.Folder, Preferences::Serialize(set.Values), error);
            const double ms = Since(start);
            if (!ok) Log::Error(error);
            lock.lock();
            // A set queued while this one was written supersedes it: its own write decides then.
            failed = !ok;
            lastMs = ms;
            // Example: sets 2 and 3 arrive while set 1 is written. Set 3 replaces 2 and is taken
            // with generation 3, so written goes from 1 to 3 and a Flush that wanted 2 is released
            // as well.
            written = std::max(written, generation);
            settled.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, settled;
    std::optional<Set> next;
    std::uint64_t queued = 0, written = 0;
    bool failed = false;
    bool stopping = false;
    double lastMs = 0;
    // Declared last, so the members Run uses are constructed before the thread can start.
    std::thread thread;
};

Writer& TheWriter() { return Runtime::Current().Get<Writer>(); }

} // namespace

bool WriterThreadBuilt() { return true; }
void Queue(const std::string& folder, Entries entries) { TheWriter().Queue(folder, std::move(entries)); }
bool Flush() { return TheWriter().Flush(); }
bool LastFailed() { return TheWriter().Failed(); }
void ForgetFailure() { TheWriter().ForgetFailure(); }
double LastWriteMs() { return TheWriter().LastMs(); }

#endif

} // namespace engine::prefs

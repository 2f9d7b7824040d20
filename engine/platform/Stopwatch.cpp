/*
 * Sums finished runs in accumulated and adds the current one, measured from startedAt, while
 * running is set.
 */
#include "engine/platform/Stopwatch.h"

#include "engine/core/Time.h"

namespace engine {

void Stopwatch::Start() {
    // A repeated Start keeps startedAt, so time already run is not lost.
    if (running) return;
    running = true;
    startedAt = Time::RealNow();
}

void Stopwatch::Stop() {
    if (!running) return;
    accumulated += Time::RealNow() - startedAt;
    running = false;
}

void Stopwatch::Reset() {
    running = false;
    accumulated = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::Elapsed() const { return running ? accumulated + (Time::RealNow() - startedAt) : accumulated; }

} // namespace engine

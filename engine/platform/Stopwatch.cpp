/*
 * Sums finished runs and adds the current one on reading, so Elapsed can be asked mid-run.
 */
#include "engine/platform/Stopwatch.h"

#include "engine/platform/Time.h"

namespace engine {

void Stopwatch::Start() {
    // A repeated Start must not move startedAt and lose time.
    if (running) return;
    running = true;
    startedAt = Time::Now();
}

void Stopwatch::Stop() {
    if (!running) return;
    accumulated += Time::Now() - startedAt;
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

double Stopwatch::Elapsed() const { return running ? accumulated + (Time::Now() - startedAt) : accumulated; }

} // namespace engine

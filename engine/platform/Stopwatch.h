// A stopwatch on real time (Time::RealNow: uncapped by slow frames, time away left out): start,
// stop, running test, elapsed seconds. Stopped time is not counted.
#pragma once

namespace engine {

class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();   // stopped, zero
    void Restart(); // zero, running
    bool IsRunning() const { return running; }
    double Elapsed() const; // seconds

private:
    bool running = false;
    double accumulated = 0;
    double startedAt = 0;
};

} // namespace engine

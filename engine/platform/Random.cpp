// The shared generator, seeded from the clock unless a test seeds it.
#include "engine/platform/Random.h"

#include "engine/core/Runtime.h"

#include <chrono>

namespace engine {

Random::State& Random::S() { return Runtime::Current().Get<State>(); }

namespace {
struct Generator {
    std::mt19937_64 Gen{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};
} // namespace

std::mt19937_64& Random::Engine() { return Runtime::Current().Get<Generator>().Gen; }

namespace {
// Our own mapping (not a library distribution) so a seed gives the same draws everywhere.
std::int32_t Draw(std::mt19937_64& gen, std::int32_t min, std::int32_t max) {
    // Returns before drawing, so an empty range does not advance the generator and span is never
    // zero below.
    if (max <= min) return min;
    // Widened first because the difference can exceed 32 bits signed.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws at or above the last whole multiple of span are thrown away, or low results would come
    // up more often. With a 4-bit generator and span 4, limit would be 12 and each remainder would
    // have three sources.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = gen(); while (r >= limit);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(r % span));
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Engine().seed(seed);
    S().seedUnused = true;
    S().lastSeed = seed;
}

std::uint64_t Random::NextSeed() {
    if (S().seedUnused) {
        // Handing back the seed does not advance the shared engine.
        S().seedUnused = false;
        return S().lastSeed;
    }
    return Engine()();
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    // Cleared even when the range is empty and nothing is drawn.
    S().seedUnused = false;
    return Draw(Engine(), min, max);
}

std::int32_t RandomStream::Range(std::int32_t min, std::int32_t max) { return Draw(gen, min, max); }

float Random::RangeFloat(float min, float max) {
    S().seedUnused = false;
    // The top 53 bits fill a double's precision and give u in [0, 1); rounding to float can still
    // reach max.
    double u = static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(min + (max - min) * u);
}

} // namespace engine

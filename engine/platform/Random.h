// The shared random generator. The game never seeds it; tests and the scenario runner may. A
// stream of its own (RandomStream) draws the same way from a seed, so a seed gives the same draws
// in every build (the desktop, the browser).
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // A uniform integer in [min, max); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // A uniform float in [min, max].
    static float RangeFloat(float min, float max);
    static void Seed(std::uint64_t seed);
    // A seed for a stream of its own. The first one after Seed(s), before any draw, is s itself,
    // so a run seeded with s makes the same first stream as drawing from the shared generator
    // would; every other one is drawn from the shared sequence.
    static std::uint64_t NextSeed();

private:
    static std::mt19937_64& Engine();
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        bool seedUnused = false;
        std::uint64_t lastSeed = 0;
    };
    static State& S();
};

// A generator with a seed of its own and the shared generator's mapping of draws to a range.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : gen(seed) {}
    // A uniform integer in [min, max); min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);

private:
    std::mt19937_64 gen;
};

} // namespace engine

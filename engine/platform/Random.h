// The shared random generator. The game never seeds it; tests and the scenario runner may.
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

private:
    static std::mt19937_64& Engine();
};

} // namespace engine

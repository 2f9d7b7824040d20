// Touch points to the game's pointer numbers: each finger down gets the lowest number free (1 and
// up; 0 is the mouse) until it lifts, so every finger presses and releases on its own.
#pragma once
#include <cstdint>
#include <vector>

namespace engine::draw {

class FingerNumbers {
public:
    // The number of a finger that went down (a finger already down keeps its number).
    int Down(std::int64_t device, std::int64_t finger);
    // The number of a finger that lifted, now free again; 0 when the finger was not known.
    int Up(std::int64_t device, std::int64_t finger);
    int Count() const { return static_cast<int>(down.size()); }

private:
    struct Finger {
        std::int64_t Device, Id;
        int Number;
    };
    std::vector<Finger> down;
};

} // namespace engine::draw

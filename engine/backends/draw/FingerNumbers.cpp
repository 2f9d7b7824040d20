// Numbering the fingers on the screen.
#include "engine/backends/draw/FingerNumbers.h"

#include <algorithm>

namespace engine::draw {

int FingerNumbers::Down(std::int64_t device, std::int64_t finger) {
    // Device and id must both match, so the same id on two devices counts as two fingers.
    for (const Finger& f : down)
        if (f.Device == device && f.Id == finger) return f.Number;
    // With 1 and 3 held, 1 is taken and 2 is free, so the new finger gets 2.
    int number = 1;
    while (std::any_of(down.begin(), down.end(), [&](const Finger& f) { return f.Number == number; })) ++number;
    down.push_back({device, finger, number});
    return number;
}

int FingerNumbers::Up(std::int64_t device, std::int64_t finger) {
    auto it = std::find_if(down.begin(), down.end(), [&](const Finger& f) { return f.Device == device && f.Id == finger; });
    if (it == down.end()) return 0;
    // Read before the erase, which invalidates the iterator.
    const int number = it->Number;
    down.erase(it);
    return number;
}

} // namespace engine::draw

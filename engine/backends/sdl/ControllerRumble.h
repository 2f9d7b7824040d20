// Vibration on the desktop: the rumble of an attached game controller that has one, otherwise
// nothing. Patterns follow the phone's convention: alternating off and on times in
// milliseconds, starting with an off time, repeating from an index (-1: once).
#pragma once
#include "engine/platform/Services.h"

#include <cstdint>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;

namespace engine::sdl {

class ControllerRumble : public VibrationBackend {
public:
    ControllerRumble() = default;
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool HasVibrator() override;
    void Vibrate(long ms) override;
    void Pattern(const std::vector<long>& pattern, int repeat) override;
    void Cancel() override;
    // Moves a running pattern on; the window calls it once a frame.
    void Update();

    struct Step {
        bool On = false;
        long LeftMs = 0;  // of this step
        bool Ended = false;
    };
    // Where a pattern stands `elapsedMs` after it started.
    static Step PatternAt(const std::vector<long>& pattern, int repeat, std::int64_t elapsedMs);

private:
    SDL_GameController* Controller();
    void Rumble(long ms);
    SDL_GameController* controller = nullptr;
    std::vector<long> pattern;
    int repeat = -1;
    std::uint64_t patternStart = 0;
    bool patternOn = false;
    bool wasOn = false;
};

} // namespace engine::sdl

// Rumble through SDL's game controllers; patterns are stepped by the window's frames.
#include "engine/backends/sdl/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>

namespace engine::sdl {

ControllerRumble::~ControllerRumble() {
    if (controller) SDL_GameControllerClose(controller);
}

// Looks the controller up lazily and keeps it open between calls. An unplugged one is closed
// first, so the same call can go on to pick a replacement; the result is null while SDL's
// controller subsystem is not running.
SDL_GameController* ControllerRumble::Controller() {
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (controller || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return controller;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) return controller = c;
        if (c) SDL_GameControllerClose(c);
    }
    return nullptr;
}

bool ControllerRumble::HasVibrator() { return Controller() != nullptr; }

void ControllerRumble::Rumble(long ms) {
    // The clamp comes before the cast because a negative time would turn into a huge unsigned one;
    // 0 stops the motors.
    if (SDL_GameController* c = Controller())
        SDL_GameControllerRumble(c, 0x7FFF, 0xFFFF, static_cast<Uint32>(std::clamp(ms, 0L, 60000L)));
}

void ControllerRumble::Vibrate(long ms) {
    // Ends a running pattern, whose next Update could otherwise cut this buzz short.
    patternOn = false;
    Rumble(ms);
}

void ControllerRumble::Pattern(const std::vector<long>& p, int r) {
    pattern = p;
    repeat = r;
    patternStart = SDL_GetTicks64();
    patternOn = !pattern.empty();
    wasOn = false;
    Update();
}

void ControllerRumble::Cancel() {
    patternOn = false;
    Rumble(0);
}

void ControllerRumble::Update() {
    if (!patternOn) return;
    const Step step = PatternAt(pattern, repeat, static_cast<std::int64_t>(SDL_GetTicks64() - patternStart));
    if (step.Ended) {
        patternOn = false;
        return;
    }
    // SDL is called only when the state flips. An on step passes its remaining time, so the motors
    // stop by themselves even when the pattern ends without another call.
    if (step.On != wasOn) Rumble(step.On ? step.LeftMs : 0);
    wasOn = step.On;
}

ControllerRumble::Step ControllerRumble::PatternAt(const std::vector<long>& pattern, int repeat, std::int64_t elapsed) {
    Step step;
    const std::size_t n = pattern.size();
    if (n == 0 || elapsed < 0) {
        step.Ended = n == 0;
        return step;
    }
    auto length = [&](std::size_t from) {
        return std::accumulate(pattern.begin() + static_cast<std::ptrdiff_t>(from), pattern.end(), std::int64_t{0},
                               [](std::int64_t a, long b) { return a + std::max(0L, b); });
    };
    const std::int64_t once = length(0);
    const bool repeats = repeat >= 0 && static_cast<std::size_t>(repeat) < n;
    std::size_t from = 0;
    if (elapsed >= once) {
        const std::int64_t loop = repeats ? length(static_cast<std::size_t>(repeat)) : 0;
        // Covers both a pattern that plays once and a repeated part with no length, which would
        // make the modulo below divide by zero.
        if (loop <= 0) {
            step.Ended = true;
            return step;
        }
        // With {200, 100, 50} repeating from 1, once is 350 and loop 150: at 600 ms this gives
        // 100, which uses up index 1 and lands in index 2, off with 50 ms left.
        elapsed = (elapsed - once) % loop;
        from = static_cast<std::size_t>(repeat);
    }
    for (std::size_t i = from; i < n; ++i) {
        const long span = std::max(0L, pattern[i]);
        if (elapsed < span) {
            step.On = i % 2 == 1; // even indices are off times
            step.LeftMs = static_cast<long>(span - elapsed);
            return step;
        }
        elapsed -= span;
    }
    step.Ended = true;
    return step;
}

} // namespace engine::sdl

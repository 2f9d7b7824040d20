// Textures shown larger or smaller than they were made (a screen growing in, a pulsing button),
// for SDL's software renderer: it copies such a texture through its slowest path, making and
// converting intermediate pictures for every copy. Here the finished texture is stretched once
// per size shown (the same smooth stretch SDL uses) into a texture of that size, which is then
// copied as it is, through the renderer's fast path; a size shown again is reused.
#pragma once
#include "engine/backends/sdl/ShapeTextures.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `source` stretched to width x height; null when it cannot be (the caller copies it scaled).
    SDL_Texture* Get(const TextureRef& source, int width, int height);
    // Called once per drawn frame: copies not used this frame are released.
    void EndFrame();
    std::size_t Count() const { return copies.size(); }

    static constexpr int MaxSide = 4096;

private:
    struct Copy {
        SDL_Texture* Texture = nullptr;
        std::uint64_t LastUse = 0;
    };
    SDL_Renderer* renderer;
    std::map<std::tuple<std::uint64_t, int, int>, Copy> copies; // by source stamp and size
    std::uint64_t frame = 0;
};

} // namespace engine::sdl

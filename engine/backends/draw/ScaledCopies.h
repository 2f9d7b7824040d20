// Textures shown larger or smaller than they were made (a screen growing in, a pulsing button),
// for SDL's software renderer: it copies such a texture through its slowest path, making and
// converting intermediate pictures for every copy. Here the finished texture is stretched once
// per size shown (the same smooth stretch SDL uses) into the top-left part of a texture kept for
// it, which is then copied as it is, through the renderer's fast path; a size shown again is
// reused. A grow-in shows a new size every frame: the texture kept for the last frame's size is
// stretched into again (once outgrown, it is made as large as the source, or a little more than
// asked when larger), so its frames do not pay for fresh memory for their copies. A picture in
// motion may be stretched roughly (the texel nearest each pixel's centre, a fraction of the
// smooth stretch's work: a large panel growing in is a new size every frame); it is then drawn
// smoothly again once at rest.
#pragma once
#include "engine/backends/draw/ShapeTextures.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::draw {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `source` stretched to width x height, in the texture's part {0, 0, width, height}, smoothly
    // or (`smooth` false) to the nearest texel; null when it cannot be (the caller copies it scaled).
    SDL_Texture* Get(const TextureRef& source, int width, int height, bool smooth = true);
    // Called once per drawn frame: copies not used this frame are released.
    void EndFrame();
    std::size_t Count() const { return copies.size(); }

    static constexpr int MaxSide = 4096;

private:
    struct Copy {
        std::uint64_t Source = 0; // the source's stamp
        int Width = 0, Height = 0; // the size stretched into it now
        bool Smooth = true;        // and how
        int RoomW = 0, RoomH = 0;  // the texture's own size
        SDL_Texture* Texture = nullptr;
        std::uint64_t LastUse = 0;
    };
    bool Stretch(const TextureRef& source, Copy& into, int width, int height, bool smooth);
    SDL_Renderer* renderer;
    std::vector<Copy> copies;
    std::uint64_t frame = 1;
};

} // namespace engine::draw

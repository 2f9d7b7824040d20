// Draws the world into an SDL renderer at the virtual screen's size: roots in order, each object
// depth first, inactive ones skipped, images, labels and particle bursts with every scale
// (negative mirrors) and rotation up the chain. A frame is first listed, then drawn; a list
// equal to the last one drawn means the picture has not changed and need not be drawn again.
#pragma once
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/LabelTextures.h"
#include "engine/backends/sdl/ShapeTextures.h"
#include "engine/core/Math.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
class Image;
class Label;
class ParticleBurst;
} // namespace engine

namespace engine::sdl {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, int width, int height);

    // Lists and draws the frame into the renderer's current target. With `onlyIfChanged`, a
    // frame that would look the same as the last one drawn is not drawn. True when drawn.
    bool Draw(bool onlyIfChanged);
    // Forget the last picture (the target was lost or replaced).
    void Invalidate() { haveLast = false; }

    int Width() const { return width; }
    int Height() const { return height; }
    LabelTextures& Labels() { return labels; }
    std::size_t LastItemCount() const { return items.size(); }

private:
    struct Item {
        enum class Kind : std::uint8_t { Fill, Texture, Geometry } What = Kind::Fill;
        SDL_FPoint Quad[4]{}; // top-left, top-right, bottom-right, bottom-left, in target pixels
        SDL_Color Tint{255, 255, 255, 255};
        TextureRef Texture;
        std::size_t First = 0, Count = 0, IndexFirst = 0, IndexCount = 0; // a Geometry item's share
    };

    void List(SceneObject* object);
    void ListImage(const Image& image, const Affine& toScreen, Rect local);
    void ListLabel(const Label& label, const Affine& toScreen, Rect local);
    void ListParticles(const ParticleBurst& burst, Vec2 origin);
    void AddQuad(Item::Kind kind, const Affine& toScreen, Rect area, SDL_Color tint, TextureRef texture);
    void Run(const Item& item);
    std::uint64_t Fingerprint() const;
    bool CoversTarget(const Item* item) const;

    SDL_Renderer* renderer;
    int width, height;
    ShapeTextures shapes;
    LabelTextures labels;
    std::vector<Item> items;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint64_t lastFingerprint = 0;
    bool haveLast = false;
};

} // namespace engine::sdl

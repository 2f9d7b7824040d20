// Painted shapes as textures: masks kept per size, textures per colour, unused ones released.
#include "engine/backends/draw/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine::draw {

namespace {
// Colours coverage masks into SDL textures and caches them by shape and colour. Sprite and
// RoundedRect check their arguments, build a key and pass it to Lookup, which paints a mask once
// per key and makes one texture from it per colour. EndFrame ages what Lookup marked with the
// current frame number, so it belongs after the frame's lookups. The free functions do the same
// painting for textures a caller holds itself, whole or by rows or columns. Finished content takes
// its stamp from one counter that starts at 1.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
// Rounds to quarter pixels so that a float can sit in an integer key: 3.0 and 3.1 both give 12 and
// so share one mask.
int Quarter(float v) { return static_cast<int>(std::lround(v * 4.0f)); }
std::uint32_t Rgba(SDL_Color c) {
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
}

// The mask's rows [first, first + count) in `colour` (alpha times the mask's), written `pitch`
// bytes apart from `into` (which holds row `first`).
void PaintRows(const CoverageMask& mask, SDL_Color colour, void* into, int pitch, int first, int count) {
    const Uint32 rgb = Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
    Uint32 alphaOf[256];
    // One multiplication per possible mask value instead of one per pixel. Adding 127 rounds to
    // nearest, and a full mask value of 255 gives exactly the colour's own alpha.
    for (unsigned a = 0; a < 256; ++a) alphaOf[a] = ((a * colour.a + 127) / 255) << 24 | rgb;
    for (int y = first; y < first + count; ++y) {
        const std::uint8_t* from = mask.Alpha.data() + static_cast<std::size_t>(y) * mask.Width;
        // Rows are stepped in bytes, because the pitch of a locked texture may be larger than the
        // row's pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(into) + static_cast<std::ptrdiff_t>(y - first) * pitch);
        for (int x = 0; x < mask.Width; ++x) row[x] = alphaOf[from[x]];
    }
}
// The mask's columns [x, x + w) of every row, written `pitch` bytes apart from `into` (which
// holds the first row's column x).
void PaintColumns(const CoverageMask& mask, SDL_Color colour, void* into, int pitch, int x, int w) {
    const Uint32 rgb = Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
    Uint32 alphaOf[256];
    for (unsigned a = 0; a < 256; ++a) alphaOf[a] = ((a * colour.a + 127) / 255) << 24 | rgb;
    for (int y = 0; y < mask.Height; ++y) {
        // Only the source is offset by x: a locked part's pointer already stands at its own first
        // column.
        const std::uint8_t* from = mask.Alpha.data() + static_cast<std::size_t>(y) * mask.Width + x;
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(into) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int k = 0; k < w; ++k) row[k] = alphaOf[from[k]];
    }
}
void PaintRows(const CoverageMask& mask, SDL_Color colour, void* into, int pitch) {
    PaintRows(mask, colour, into, pitch, 0, mask.Height);
}
} // namespace

std::uint64_t NewTextureStamp() { return NextStamp(); }

TextureRef MakeBlankMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask) {
    TextureRef ref;
    if (mask.Width <= 0 || mask.Height <= 0) return ref;
    // Streaming access is what lets the painting functions below lock the texture and write into
    // it.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mask.Width, mask.Height);
    if (!texture) return ref;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ref.Texture = texture;
    ref.Width = mask.Width;
    ref.Height = mask.Height;
    ref.Stamp = NextStamp();
    return ref;
}

bool PaintMaskRows(TextureRef& texture, const CoverageMask& mask, SDL_Color colour, int first, int count) {
    if (!texture || texture.Width != mask.Width || texture.Height != mask.Height) return false;
    first = std::clamp(first, 0, mask.Height);
    // Clamped after `first`, so the band ends within the mask: of 100 rows, first 90 and count 20
    // leave 10.
    count = std::clamp(count, 0, mask.Height - first);
    if (count == 0) return true;
    const SDL_Rect band{0, first, mask.Width, count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.Texture, &band, &pixels, &pitch) != 0) return false;
    PaintRows(mask, colour, pixels, pitch, first, count);
    SDL_UnlockTexture(texture.Texture);
    // Earlier bands keep the old stamp, so a changed stamp means the last row has been painted.
    if (first + count == mask.Height) texture.Stamp = NextStamp();
    return true;
}

TextureRef MakeMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask, SDL_Color colour) {
    TextureRef ref = MakeBlankMaskTexture(renderer, mask);
    if (ref) RecolourMaskTexture(ref, mask, colour);
    return ref;
}

bool RecolourMaskTexture(TextureRef& texture, const CoverageMask& mask, SDL_Color colour) {
    if (!texture || texture.Width != mask.Width || texture.Height != mask.Height) return false;
    // Painted straight into the texture's own pixels (no copy of a whole picture in between).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.Texture, nullptr, &pixels, &pitch) == 0) {
        PaintRows(mask, colour, pixels, pitch);
        SDL_UnlockTexture(texture.Texture);
    } else {
        // Without a lock the pixels are painted into a tightly packed buffer, four bytes each, and
        // uploaded.
        std::vector<Uint32> copy(mask.Alpha.size());
        PaintRows(mask, colour, copy.data(), mask.Width * 4);
        SDL_UpdateTexture(texture.Texture, nullptr, copy.data(), mask.Width * 4);
    }
    texture.Stamp = NextStamp();
    return true;
}

bool RepaintMaskColumns(TextureRef& texture, const CoverageMask& mask, SDL_Color colour, int x, int w) {
    if (!texture || texture.Width != mask.Width || texture.Height != mask.Height) return false;
    x = std::clamp(x, 0, mask.Width);
    w = std::clamp(w, 0, mask.Width - x);
    if (w > 0) {
        const SDL_Rect part{x, 0, w, mask.Height};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture.Texture, &part, &pixels, &pitch) != 0) return false;
        PaintColumns(mask, colour, pixels, pitch, x, w);
        SDL_UnlockTexture(texture.Texture);
    }
    texture.Stamp = NextStamp();
    return true;
}

// Clearing the reference makes a second call harmless, but other copies of it still hold the
// destroyed pointer.
void DestroyTexture(TextureRef& texture) {
    if (texture.Texture) SDL_DestroyTexture(texture.Texture);
    texture = {};
}

// A TextureRef frees nothing by itself, so the textures are destroyed here, while the renderer
// must still exist.
ShapeTextures::~ShapeTextures() {
    for (auto& [key, shape] : shapes)
        for (auto& [rgba, coloured] : shape.Colours) DestroyTexture(coloured.Texture);
}

template <class Paint>
TextureRef ShapeTextures::Lookup(const Key& key, SDL_Color colour, Paint paint) {
    Shape& shape = shapes[key];
    shape.LastUse = frame;
    // An empty mask is stored too, so a shape that yields nothing is not painted again on each
    // lookup.
    if (!shape.Mask) shape.Mask = std::make_unique<CoverageMask>(paint());
    if (shape.Mask->Alpha.empty()) return {};
    Coloured& coloured = shape.Colours[Rgba(colour)];
    coloured.LastUse = frame;
    // A texture that could not be made stays null here and is tried again at the next lookup.
    if (!coloured.Texture) coloured.Texture = MakeMaskTexture(renderer, *shape.Mask, colour);
    return coloured.Texture;
}

TextureRef ShapeTextures::Sprite(SpriteId sprite, int size, SDL_Color colour) {
    if (!SpritePainter::Exists(static_cast<int>(sprite)) || size <= 0 || size > MaxSide) return {};
    return Lookup({0, static_cast<int>(sprite), size, 0, 0}, colour, [&] { return SpritePainter::Paint(sprite, size); });
}

TextureRef ShapeTextures::RoundedRect(int width, int height, float radius, float outline, SDL_Color colour) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return {};
    // Clamped before the key is built, so equal pictures share an entry: at 40 by 20, radius 50
    // becomes 10. The leading 1 in the key keeps rectangles apart from sprites, which use 0.
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    outline = std::max(0.0f, outline);
    return Lookup({1, width, height, Quarter(radius), Quarter(outline)}, colour,
                  [&] { return SpritePainter::RoundedRect(width, height, radius, outline); });
}

void ShapeTextures::EndFrame() {
    for (auto it = shapes.begin(); it != shapes.end();) {
        Shape& shape = it->second;
        // Keep the colours drawn this frame and the few most recent others.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> older;
        for (auto& [rgba, coloured] : shape.Colours)
            if (coloured.LastUse != frame) older.emplace_back(coloured.LastUse, rgba);
        // Newest first, so that the index in the loop below is the colour's rank by last use.
        std::sort(older.begin(), older.end(), std::greater<>());
        for (std::size_t i = 0; i < older.size(); ++i) {
            // A spare colour must pass both tests. At frame 400, last uses of 399, 398, 390 and
            // 380 keep the first three; a lone one from frame 50 goes, being 350 frames old.
            if (i < SpareColours && frame - older[i].first <= KeepFrames) continue;
            auto c = shape.Colours.find(older[i].second);
            DestroyTexture(c->second.Texture);
            shape.Colours.erase(c);
        }
        // The mask outlives its textures until the shape itself has gone unused for more than
        // KeepFrames, so a returning colour needs no new mask.
        if (shape.Colours.empty() && frame - shape.LastUse > KeepFrames) {
            it = shapes.erase(it);
        } else {
            ++it;
        }
    }
    // Advanced last, because the comparisons above need the number that this frame's lookups
    // stored.
    ++frame;
}

std::size_t ShapeTextures::TextureCount() const {
    std::size_t n = 0;
    for (auto& [key, shape] : shapes) n += shape.Colours.size();
    return n;
}

} // namespace engine::draw

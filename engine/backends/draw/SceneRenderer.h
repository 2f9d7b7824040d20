// Draws the world into an SDL renderer at the virtual screen's size: roots in order, each object
// depth first, inactive ones skipped, images, labels and particle bursts with every scale
// (negative mirrors) and rotation up the chain. A frame is first listed, then compared with the
// last one drawn: only the regions where something appeared, went or changed are drawn again
// (a running clock redraws its own corner, not the screen), and an unchanged list draws nothing.
#pragma once
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/LabelTextures.h"
#include "engine/backends/draw/ScaledCopies.h"
#include "engine/backends/draw/ShapeTextures.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
class Image;
class Label;
class ParticleBurst;
} // namespace engine

namespace engine::draw {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, int width, int height);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Lists and draws the frame into the renderer's current target, which must still hold the
    // last frame drawn: with `onlyIfChanged` only what changed is drawn again (nothing, for the
    // same picture); without, all of it. True when anything was drawn.
    bool Draw(bool onlyIfChanged);
    // Makes the textures of every shown label of the world as it is now, drawing nothing: called
    // when a screen was just loaded, in the frame that loaded it, so that its first frame (its
    // panels already growing in) finds them made. A label whose text the screen sets as it starts
    // is made again then.
    void PrepareLabels();
    // As PrepareLabels, and the painted shapes and icons of every shown image made at the sizes
    // they are drawn at (those of panels still shrunk to nothing, about to grow in, too), within
    // `budgetMs`: what shows at once first. Nothing is drawn and the last picture is kept.
    void PrepareScene(double budgetMs);
    // PrepareLabels within a budget of milliseconds: true once every label is made, false when
    // some are left for the next call.
    bool PrepareLabels(double budgetMs);
    // A whole frame drawn a band of rows at a time, a call each, for a caller that keeps the world
    // as it is in between (the browser's first frame, behind its loading screen): BeginBands lists
    // it as Draw does, each DrawBand draws its next `rows` rows (true once the last is drawn),
    // and then the picture and what the renderer knows of it are as after Draw(false).
    void BeginBands();
    bool DrawBand(int rows);
    // Forget the last picture (the target was lost or replaced): the next frame is drawn whole.
    void Invalidate() { haveLast = false; }
    // The target rectangles the last Draw painted (the whole target after a full frame).
    const std::vector<SDL_Rect>& Redrawn() const { return redrawn; }
    // The target rectangles whose pixels the last Draw may have changed: those it painted, or,
    // where it painted the whole frame only because the changes were too many or too large to
    // draw one by one, the places of those changes (the rest was painted as it was).
    const std::vector<SDL_Rect>& Changed() const { return changed; }

    int Width() const { return width; }
    int Height() const { return height; }
    LabelTextures& Labels() { return labels; }
    std::size_t ShapeTextureCount() const { return shapes.TextureCount(); }
    std::size_t LastItemCount() const { return items.size(); }
    static constexpr std::size_t MaxRegions = 12;
    // Joins overlapping regions (into the rectangle holding both) until none overlap; empty ones
    // are dropped.
    static void MergeOverlaps(std::vector<SDL_Rect>& regions);
    // The software renderer's target surface, when the caller owns it: textures turned or shown
    // at another size than they were made are then blended straight into it (TransformedBlit)
    // while they move, rather than through SDL's fresh copy per draw, and opaque fills are
    // written straight into it. Once a picture comes to rest it is drawn again SDL's way, so a
    // still screen is the desktop's picture. Null (the default) keeps SDL's way throughout.
    void DrawTransformedInto(SDL_Surface* target) { direct = software ? target : nullptr; }
    // SDL's software renderer: a texture shown at another size than it was made, in motion (a
    // panel growing in), is stretched to the nearest texel instead of smoothly, a fraction of the
    // work; once at rest it is drawn smoothly again, as a still screen always is. For a caller
    // that draws every frame (the window); off (the default), every stretch is smooth. Turned
    // off for a frame that is captured.
    void StretchRoughlyInMotion(bool on) { rough = on; }

private:
    struct Item {
        enum class Kind : std::uint8_t { Fill, Texture, Geometry } What = Kind::Fill;
        SDL_FPoint Quad[4]{}; // top-left, top-right, bottom-right, bottom-left, in target pixels
        SDL_Color Tint{255, 255, 255, 255};
        TextureRef Texture;
        SDL_Rect Source{0, 0, 0, 0}; // part of the texture; empty: all of it
        std::size_t First = 0, Count = 0, IndexFirst = 0, IndexCount = 0; // a Geometry item's share
        SDL_Rect Bounds{0, 0, 0, 0}; // what it may touch on the target
        std::uint64_t Hash = 0;      // everything that decides its pixels
        // An opaque upright shape's piece: the whole shape (a rounded rectangle of SolidRadius), of Tint.
        SDL_Rect Solid{0, 0, 0, 0};
        int SolidRadius = 0;
        // An opaque fill's pixels that a later opaque fill paints over anyway: left unpainted.
        SDL_Rect Hidden{0, 0, 0, 0};
        bool Resting = false;  // drawn the same last frame: at rest, so drawn the desktop's way
        bool Straight = false; // blended straight into the target or stretched roughly this frame (in motion)
    };
    struct Drawn {
        std::uint64_t Hash;
        SDL_Rect Bounds;
        bool Straight;
    };

    // Lists the world (and the note) as items of this frame, each sealed with its hash.
    void ListFrame();
    // The frame just drawn becomes the last one, which the next is compared with.
    void KeepFrame();
    void List(SceneObject* object);
    enum class Pass : std::uint8_t { All, OnScreen, OffScreen };
    void PrepareLabels(SceneObject* object, Pass pass);
    void StartBudget(double budgetMs);
    bool OverBudget() const; // preparing ahead within a budget, and it is spent
    // The note to the player over the scene (engine/platform/Notes), listed after every root.
    void ListNote();
    void ListImage(const Image& image, const Affine& toScreen, Rect local);
    void ListLabel(const Label& label, const Affine& toScreen, Rect local);
    bool ListPieces(const LabelTextures::Drawn& drawn, const Affine& toScreen, Rect area, SDL_Color tint);
    void ListParticles(const ParticleBurst& burst, Vec2 origin);
    bool MaySee(const Affine& toScreen, Rect local, float fontSize) const;
    void AddQuad(Item::Kind kind, const Affine& toScreen, Rect area, SDL_Color tint, TextureRef texture);
    bool DrawsNothing(const Affine& toScreen, Rect area) const;
    bool ListUprightRoundedRect(const Image& image, const Affine& toScreen, Rect local, SDL_Color tint);
    bool ListOverOneColour(const Image& image, const Affine& toScreen, Rect local, SDL_Color tint);
    std::optional<SDL_Rect> UprightPixels(const Affine& toScreen, Rect local) const;
    // The one opaque colour everything listed so far shows all over `area`, if it is one.
    std::optional<SDL_Color> OpaqueUnder(const SDL_Rect& area) const;
    void AddPixels(SDL_Rect target, SDL_Color tint, TextureRef texture, SDL_Rect source);
    // True when it was not drawn the desktop's way (straight into the target, or stretched
    // roughly): drawn again once it comes to rest.
    bool Run(const Item& item);
    void FillDirect(const SDL_FRect& rect, SDL_Color colour);
    // The pixels an opaque upright fill paints on SDL's software renderer (or drawn straight),
    // whatever the clip; none for anything else.
    std::optional<SDL_Rect> OpaquePixels(const Item& item) const;
    // Marks each large opaque fill's pixels that a later one covers (a screen's background under
    // a panel): painting them first is wasted work on a large target.
    void FindHidden();
    void Seal(Item& item) const;
    // The regions to draw again; false when the whole frame must be drawn.
    bool Changes(std::vector<SDL_Rect>& regions);
    void DrawWhole();
    void DrawRegion(const SDL_Rect& region);
    bool CoversTarget(const Item* item) const;

    SDL_Renderer* renderer;
    SDL_Surface* direct = nullptr;
    bool software = false; // SDL's own renderer: opaque fills go through SoftwareFill
    bool rough = false;    // stretches in motion to the nearest texel
    bool preparing = false; // listing only to make textures ahead (PrepareScene)
    bool budgeted = false;  // PrepareScene: until prepareUntil
    std::chrono::steady_clock::time_point prepareUntil{};
    int width, height;
    ShapeTextures shapes;
    LabelTextures labels;
    ScaledCopies scaled;
    std::vector<Item> items;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Drawn> last;
    std::vector<std::pair<std::uint64_t, std::size_t>> before; // Changes: the last items by hash
    std::vector<std::size_t> nextOfHash; // Changes: where a hash's first place points to its next untaken
    bool haveLast = false;
    std::vector<SDL_Rect> redrawn;
    std::vector<SDL_Rect> changed;
    bool changesKnown = false; // the last Changes found every place that changed
    int bandNext = -1;         // BeginBands: the next row to draw
    Image noteCard;  // the note's card and text: drawn like the scene's own, owned by no object
    Label noteText;
    const void* measurer = nullptr;
};

} // namespace engine::draw

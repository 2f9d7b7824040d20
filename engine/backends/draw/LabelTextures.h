// Each label's text drawn once into a texture and kept until what decides its look changes
// (text, size limits, boldness, wrapping, alignment or the rectangle). The colour is not part
// of it: a new colour only repaints the kept coverage into the same texture. A text that changes
// frame after frame (a running clock) is drawn with a font object of its own size, whose glyphs
// stay made, and its texture is cut into columns that say which of them changed. What a screen drew
// is kept a while after it goes (a screen visited again draws at once), the size fitted to each
// text and rectangle is kept for good, and labels that cannot be seen yet (shrunk to nothing,
// outside the screen, see-through) are prepared a step a frame, within a small budget, before
// they show.
#pragma once
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/ShapeTextures.h"
#include "engine/ui/Label.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::draw {

// A laid-out text drawn as coverage, as a label's texture holds it: the mask is cut to the
// text's bounds and a margin for glyphs that reach a little past their advance.
struct TextCoverage {
    struct Ink {
        float Left = 0, Top = 0, Right = 0, Bottom = 0; // in the layout's box
        bool Any = false;
    };
    CoverageMask Mask;
    float Left = 0, Top = 0;  // the mask's top-left corner in the layout's box
    std::vector<Ink> PieceInk; // what each of the layout's pieces drew (checks of the drawing)
    bool Cut = false;          // ink fell outside the mask and is not shown
};
// Each word is drawn where the layout placed it (not a whole phrase at once, whose pen runs on in
// fractions of a pixel the layout's whole-pixel widths do not follow). Empty for no pieces.
// With `ownSizes`, each size's own font object draws (FontLibrary::Font: the same pixels, and its
// glyphs are kept from one call to the next), not the face's shared one.
TextCoverage DrawTextCoverage(const FontLibrary& fonts, const TextLayout& layout, float px, bool ownSizes = false);

class LabelTextures {
public:
    // The drawn text: the texture and where its top-left corner lies, from the top-left corner
    // of the label's rectangle, y downwards.
    struct Drawn {
        TextureRef Texture;
        float X = 0;
        float Y = 0;
        float FontPx = 0; // the size used, after automatic fitting
        // A text drawn again into the same texture (a running clock): the texture's columns,
        // PieceWidth each (the last one narrower), each with a stamp that changes only when its
        // pixels do, so that a copy at the texture's own size may draw only the digits that
        // changed. Empty for any other text (the texture's stamp says it all).
        std::vector<std::uint64_t> Pieces;
    };
    static constexpr int PieceWidth = 16;

    LabelTextures(SDL_Renderer* renderer, const FontLibrary& fonts) : renderer(renderer), fonts(fonts) {}
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    // The label drawn in a rectangle of width x height; null when there is nothing to see.
    const Drawn* Get(const Label& label, float width, float height);
    // A label not seen this frame that may show soon: prepared at the end of the frame, a step
    // at a time, while the frame's budget for it lasts. Only for the frame it is called in.
    void Prepare(const Label& label, float width, float height);
    // A label drawn this frame whose next texts are known (Label::Upcoming): each is made ahead in
    // the label's look and colour, one step a frame while the frame is light, and kept for when
    // the label shows it. Only for the frame it is called in.
    void PrepareUpcoming(const Label& label, float width, float height);
    // Called as a drawn frame starts: the budget for preparing ahead counts from here.
    void BeginFrame();
    // Called once per drawn frame: prepares what was asked for, and releases entries of labels
    // not drawn for a while (keeping the newest of them for a screen visited again).
    void EndFrame();

    // Whether the last drawn frame prepared a label ahead (or left some to prepare).
    bool PreparedAhead() const { return workedAhead; }
    // How many times text has been laid out and drawn into a texture (the cache at work).
    std::uint64_t Renders() const { return renders; }
    // How many times a size was fitted (not found among those kept).
    std::uint64_t Fits() const { return fitsDone; }
    static constexpr std::uint64_t KeepFrames = 120;
    // The drawn texts kept for screens visited again, in bytes of textures and masks.
    static constexpr std::size_t KeptBytes = 48u << 20;
    // Time a frame may spend preparing labels ahead, in milliseconds.
    static constexpr double PrepareBudgetMs = 3.0;
    // A frame that has spent less than this makes a step of a label's upcoming text.
    static constexpr double UpcomingBudgetMs = 6.0;
    // A texture larger than this is painted ahead a band of rows (of about this size) a step.
    static constexpr std::size_t BandBytes = 1u << 20;

private:
    struct Key {
        std::string Text;
        float FontSize = 0, MinFontSize = 0;
        int Width = 0, Height = 0; // quarter pixels
        bool AutoSize = false, Bold = false, WordWrap = true;
        HAlign AlignH = HAlign::Center;
        VAlign AlignV = VAlign::Middle;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key Look;
        CoverageMask Mask;
        SDL_Color Colour{0, 0, 0, 0};
        Drawn Result;
        bool Rendered = false; // Result holds the drawing of Look (possibly nothing)
        bool Banding = false;  // its first texture painted ahead a band at a time...
        int PaintedRows = 0;   // ...this many rows of it so far
        SDL_Color PaintingColour{0, 0, 0, 0};
        std::uint64_t LastUse = 0;
        std::uint64_t RenderedAt = 0; // the frame its look was last drawn
        SDL_Color PiecesColour{0, 0, 0, 0}; // the colour the pieces' stamps were given for
    };

    struct Asked {
        const Label* Which;
        float Width, Height;
    };

    static Key LookOf(const Label& label, float width, float height);
    static std::string Name(const Key& key); // the key as one string, for the kept maps
    static std::size_t Bytes(const Entry& entry);
    bool Same(const Entry& entry, const Label& label, float width, float height) const;
    void Setup(const Key& key, float width, float height, std::vector<TextRun>& runs, TextBox& box, float& minPx,
               float& maxPx);
    // Fits a size a step at a time while the frame's budget lasts (at least one step); true when
    // it took this label's turn (fitting or not done yet).
    bool FitAhead(const Key& key, float width, float height);
    double SpentMs() const; // of this frame, since BeginFrame
    void Render(const Key& key, float width, float height, Entry& entry);
    float FitSize(const Key& key, const std::vector<TextRun>& runs, const TextBox& box, float minPx, float maxPx);
    void Paint(Entry& entry, SDL_Color colour);
    void PaintAhead(Entry& entry, SDL_Color colour); // a step of it
    void Keep(Entry&& entry);         // an entry no label uses now
    bool Adopt(const Key& key, Entry& entry); // one kept with this look, if any
    void PrepareAhead();
    void PrepareNextTexts();

    SDL_Renderer* renderer;
    const FontLibrary& fonts;
    std::unordered_map<const Label*, Entry> entries;
    std::unordered_map<std::string, Entry> kept; // by look
    std::list<std::string> keptOrder;            // oldest first
    std::size_t keptBytes = 0;
    std::unordered_map<std::string, float> fitted; // size fitted, by look
    std::unordered_map<std::string, FontSizeSearch> fitting; // sizes being fitted ahead, by look
    std::vector<Asked> asked;
    std::vector<Asked> upcoming;
    std::chrono::steady_clock::time_point frameStart{};
    std::uint64_t frame = 0;
    std::uint64_t renders = 0;
    std::uint64_t fitsDone = 0;
    bool workedAhead = false;
};

} // namespace engine::draw

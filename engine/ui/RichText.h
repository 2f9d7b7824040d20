// Rich text for labels: the tag parser (<b>, <u>, <size>, <sprite>, <indent>, <lowercase>),
// the plain text a player reads, and a layout with word wrap, alignment and automatic size
// that measures through an abstract measurer, so it runs the same with real fonts and in tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    bool Bold = false;
    bool Underline = false;
    float SizeScale = 1.0f;      // of the label's font size, from <size=N%>
    float SizePx = 0.0f;         // > 0: an absolute size from <size=N>, wins over SizeScale
    bool Lowercase = false;      // already applied to the run's text
    float IndentPercent = 0.0f;  // of the label's width, from <indent=N%>

    float PixelSize(float fontPx) const { return SizePx > 0.0f ? SizePx : fontPx * SizeScale; }
    bool operator==(const TextStyle&) const = default;
};

enum class RunKind { Text, Sprite, LineBreak };

struct TextRun {
    RunKind Kind = RunKind::Text;
    std::string Text;  // valid UTF-8 (bad bytes became U+FFFD); empty for sprites and breaks
    TextStyle Style;
    int Sprite = -1;   // the sprite index of a Sprite run, else -1
};

// Tags that are unknown, malformed or out of range stay in the text as typed.
std::vector<TextRun> ParseRichText(std::string_view source);
// The text as a player reads it: tags and sprites removed, lower case applied, line feeds kept.
std::string StripTags(std::string_view source);

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view utf8, float px, bool bold) const = 0;
    virtual float LineHeight(float px) const = 0;
    // Distance from a line's top to its baseline; lines with mixed sizes share one baseline.
    virtual float Ascent(float px) const { return LineHeight(px) * 0.8f; }
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextBox {
    float Width = 0.0f;
    float Height = 0.0f;  // used by vertical alignment and by FitFontSize
    bool Wrap = true;
    TextAlignH AlignH = TextAlignH::Left;
    TextAlignV AlignV = TextAlignV::Top;
};

// One drawn piece: a stretch of text of one style on one line, or one sprite.
// Coordinates run from the top-left corner of the box, y downwards.
struct TextPiece {
    std::string Text;  // empty for a sprite
    int Sprite = -1;
    float X = 0.0f;
    float Y = 0.0f;         // top of the piece's line box
    float Width = 0.0f;
    float Height = 0.0f;    // the line height at Px (a sprite is a square of this side)
    float Baseline = 0.0f;  // y of the shared baseline of its line
    float Px = 0.0f;
    bool Bold = false;
    bool Underline = false;
    int Line = 0;
};

struct TextLayout {
    std::vector<TextPiece> Pieces;
    float Width = 0.0f;   // the widest line, trailing spaces excluded
    float Height = 0.0f;  // all lines
    int LineCount = 0;
    bool SplitWords = false;  // a word wider than a line was broken between characters
};

TextLayout LayoutRichText(const std::vector<TextRun>& runs, const TextMeasurer& measurer,
                          float fontPx, const TextBox& box);

// The largest size in [minPx, maxPx] (to a quarter pixel) whose layout fits the box without
// breaking a word between characters; minPx when none does.
float FitFontSize(const std::vector<TextRun>& runs, const TextMeasurer& measurer,
                  const TextBox& box, float minPx, float maxPx);

// The same search a size at a time, so fitting a long text can be spread over frames: each Step
// lays the text out at one size. It ends with FitFontSize's size.
class FontSizeSearch {
public:
    FontSizeSearch(std::vector<TextRun> runs, const TextBox& box, float minPx, float maxPx);
    // Tries the next size; true once the size is known (Result).
    bool Step(const TextMeasurer& measurer);
    bool Done() const { return done; }
    float Result() const { return lo; }

private:
    bool Fits(const TextMeasurer& measurer, float px) const;
    std::vector<TextRun> runs;
    TextBox box;
    float lo, hi;
    int stage = 0; // 0: the largest size, 1: the smallest, 2: halving the range between
    int steps = 0;
    bool done = false;
};

}  // namespace engine

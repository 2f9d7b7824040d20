// Parsing and layout of label rich text. Tags are tracked per kind (bold, underline, size,
// indent, lower case) rather than as one nested stack, because our texts close them out of
// order ("<b><u><indent=10%>Lens: </u></b>...</indent=10%>").
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

// Anything longer between '<' and '>' is text, which keeps a stray '<' cheap to reject.
constexpr std::size_t MaxTagLength = 64;
constexpr float MaxSizePercent = 1000.0f;
constexpr float MaxSizePx = 1000.0f;
constexpr int MaxSpriteIndex = 99999;
constexpr char ReplacementChar[] = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // smallest is the lowest code point that needs this many bytes. A smaller result is an
        // overlong form: C0 80 decodes to 0, which is under 0x80, and is refused below.
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (80..BF) or F8..FF cannot start a character.
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Lead bytes F5..F7 pass the mask above but decode past 0x10FFFF, so they end here, as do the
    // surrogates D800..DFFF.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Appends text as valid UTF-8 (each bad byte becomes U+FFFD, so fonts and line breaking only
// ever see whole characters), lowering Latin letters when asked.
void AppendText(std::string& out, std::string_view text, bool lower) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += ReplacementChar;
            // Only one byte is skipped, so a good character right after a bad byte survives: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        const auto c0 = static_cast<unsigned char>(text[i]);
        if (lower && length == 1 && c0 >= 'A' && c0 <= 'Z') {
            out += static_cast<char>(c0 + 32);
        } else if (lower && length == 2 && c0 == 0xC3) {
            // U+00C0..U+00DE are the Latin-1 capitals (U+00D7 is the multiplication sign).
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            out += text[i];
            // The capital and small letters lie 0x20 apart in the second byte: C3 89 (É) becomes
            // C3 A9 (é). The length stays the same.
            out += static_cast<char>(c1 >= 0x80 && c1 <= 0x9E && c1 != 0x97 ? c1 + 0x20 : c1);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
}

// Only `a` is lowered, so `b` must be given in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != b[i]) return false;
    }
    return true;
}

// A number followed by exactly `suffix`; false for anything else, infinities included.
bool ParseNumber(std::string_view text, std::string_view suffix, float& value) {
    // The <= also refuses a text that is nothing but the suffix, such as "%", and an empty text
    // when the suffix is empty.
    if (text.size() <= suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
        return false;
    }
    const std::string_view digits = text.substr(0, text.size() - suffix.size());
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // ptr == end refuses leftovers such as "12x". from_chars takes no leading space or '+', but it
    // does read "inf" and "nan", hence the last test.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// One open size tag. OpenSize sets one field and leaves the other at its default; a Px of 0 means
// Scale applies.
struct SizeEntry {
    float Scale = 1.0f;
    float Px = 0.0f;
};

// Reads the source once from left to right. Text gathers in `pending` under `pendingStyle`; a
// style tag changes a counter or a stack, and StyleChanged then closes the gathered text as a run
// before the new style takes over. Sprites and line feeds become runs of their own through Push.
// Parse moves `runs` out at the end, so a parser serves for one source.
class Parser {
public:
    std::vector<TextRun> Parse(std::string_view source) {
        for (std::size_t i = 0; i < source.size();) {
            if (source[i] == '<') {
                const std::size_t close = TagEnd(source, i);
                // 0 can mean "no tag" because a '>' that follows a '<' is at index 1 or later. A
                // refused tag falls through to the plain text code, which takes the '<' as a
                // character and searches from the next one, so the loop moves on.
                if (close != 0 && ApplyTag(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (source[i] == '\n') {
                Push(RunKind::LineBreak, -1);
                ++i;
                continue;
            }
            // Plain text up to the next character that may start something else.
            std::size_t next = source.find_first_of("<\n", i + 1);
            if (next == std::string_view::npos) next = source.size();
            // Case is applied as the text comes in, so a later </lowercase> cannot change what was
            // already read.
            AppendText(pending, source.substr(i, next - i), lowercase > 0);
            i = next;
        }
        // Text after the last tag or line feed is still pending here.
        Flush();
        return std::move(runs);
    }

private:
    std::vector<TextRun> runs;
    std::string pending;
    // The style the pending text was read under. Flush needs this copy because the counters and
    // stacks have already changed by the time StyleChanged calls it.
    TextStyle pendingStyle;
    // Counters rather than flags, so equal tags nest: in "<b><b>x</b>y" the y is still bold.
    std::size_t bold = 0;
    std::size_t underline = 0;
    std::size_t lowercase = 0;
    std::vector<SizeEntry> sizes;
    std::vector<float> indents;

    // Index of the '>' closing the tag that opens at `open`, or 0 when it is not a tag.
    static std::size_t TagEnd(std::string_view s, std::size_t open) {
        const std::size_t limit = std::min(s.size(), open + MaxTagLength);
        for (std::size_t j = open + 1; j < limit; ++j) {
            if (s[j] == '>') return j;
            if (s[j] == '<' || s[j] == '\n') return 0;
        }
        return 0;
    }

    TextStyle Current() const {
        TextStyle style;
        style.Bold = bold > 0;
        style.Underline = underline > 0;
        style.Lowercase = lowercase > 0;
        // The innermost size replaces the outer ones and is not multiplied with them: <size=50%>
        // inside <size=200%> gives half the label's size, not the full size.
        if (!sizes.empty()) {
            style.SizeScale = sizes.back().Scale;
            style.SizePx = sizes.back().Px;
        }
        if (!indents.empty()) style.IndentPercent = indents.back();
        return style;
    }

    void Flush() {
        if (pending.empty()) return;
        // Tags that cancel out leave no seam: "a<b></b>b" becomes the single run "ab", because the
        // second flush finds the same style as the last run.
        if (!runs.empty() && runs.back().Kind == RunKind::Text && runs.back().Style == pendingStyle) {
            runs.back().Text += pending;
        } else {
            runs.push_back(TextRun{RunKind::Text, pending, pendingStyle, -1});
        }
        pending.clear();
    }

    // Called after every style change, so pending text always carries one style.
    void StyleChanged() {
        Flush();
        pendingStyle = Current();
    }

    void Push(RunKind kind, int sprite) {
        // Earlier text has to go in first, or the sprite or break would jump ahead of it.
        Flush();
        runs.push_back(TextRun{kind, {}, Current(), sprite});
    }

    static void Open(std::size_t& counter) { ++counter; }
    static void Close(std::size_t& counter) {
        // A close without an open is ignored. Without this test the unsigned counter would wrap to
        // a huge value and switch the style on for the rest of the text.
        if (counter > 0) --counter;
    }

    // Applies a tag (the text between '<' and '>'); false when it is not one we know.
    bool ApplyTag(std::string_view tag) {
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        const std::size_t eq = tag.find('=');
        // Without a '=' eq is npos, and substr then takes the whole tag as the name.
        const std::string_view name = tag.substr(0, eq);
        const bool hasValue = eq != std::string_view::npos;
        const std::string_view value = hasValue ? tag.substr(eq + 1) : std::string_view{};

        if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "u") ||
            EqualsIgnoreCase(name, "lowercase")) {
            // "<b=1>" is refused and stays visible as text.
            if (hasValue) return false;
            std::size_t& counter = EqualsIgnoreCase(name, "b")   ? bold
                                   : EqualsIgnoreCase(name, "u") ? underline
                                                                 : lowercase;
            closing ? Close(counter) : Open(counter);
            StyleChanged();
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) return closing ? CloseLast(sizes) : OpenSize(value);
        if (EqualsIgnoreCase(name, "indent")) return closing ? CloseLast(indents) : OpenIndent(value);
        if (EqualsIgnoreCase(name, "sprite") && !closing) return AddSprite(value);
        return false;
    }

    // Closing tags may repeat their value ("</size=150%>"); it does not matter which one closes.
    template <typename T>
    bool CloseLast(std::vector<T>& stack) {
        // With nothing open the tag has no effect but still counts as known, so it does not show
        // up in the text.
        if (!stack.empty()) stack.pop_back();
        StyleChanged();
        return true;
    }

    bool OpenSize(std::string_view value) {
        float number = 0.0f;
        SizeEntry entry;
        // The percent form is tried first: "150%" gives Scale 1.5. "24" lacks the suffix, so the
        // second test takes it as Px 24. Zero, negative and too large numbers fail both and leave
        // the tag as text.
        if (ParseNumber(value, "%", number) && number > 0.0f && number <= MaxSizePercent) {
            entry.Scale = number / 100.0f;
        } else if (ParseNumber(value, "", number) && number > 0.0f && number <= MaxSizePx) {
            entry.Px = number;
        } else {
            return false;
        }
        sizes.push_back(entry);
        StyleChanged();
        return true;
    }

    bool OpenIndent(std::string_view value) {
        float percent = 0.0f;
        if (!ParseNumber(value, "%", percent) || percent < 0.0f || percent > 100.0f) return false;
        indents.push_back(percent);
        StyleChanged();
        return true;
    }

    bool AddSprite(std::string_view value) {
        int index = -1;
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(value.data(), end, index);
        // from_chars accepts a minus sign, so negative numbers are refused here; -1 is what runs
        // and pieces use for "no sprite".
        if (value.empty() || ec != std::errc() || ptr != end || index < 0 || index > MaxSpriteIndex) {
            return false;
        }
        Push(RunKind::Sprite, index);
        return true;
    }
};

// ---- layout ----

constexpr float FitSlack = 0.01f;

enum class PartKind { Word, Space, Sprite, Break };

// A run cut at spaces; consecutive Word parts (of differently styled runs) form one word.
struct Part {
    PartKind Kind = PartKind::Word;
    // Points into the caller's runs, and Text is a view of the run's string, so the runs must
    // outlive the parts and stay unchanged during layout.
    const TextRun* Run = nullptr;
    std::string_view Text;
    float Px = 0.0f;
    float Width = 0.0f;
    float IndentPx = 0.0f;
};

// IsSpace is needed only until EndLine, which uses it to drop the spaces at the end of a line.
struct LinePiece {
    TextPiece Piece;
    bool IsSpace = false;
};

// Lays runs out in one pass. Split cuts and measures them; Run hands spaces to Place and whole
// words or sprites to PlaceWord, which decides where lines break. Place gives a piece its X and
// moves the pen, and EndLine adds the shared baseline, the horizontal alignment and the line
// number before moving the pieces to `out`. Vertical alignment comes last because it needs the
// total height. Run moves `out` away, so a layouter serves for one layout.
class Layouter {
public:
    // A size that is not finite or not positive becomes 0, and a negative box width becomes 0.
    Layouter(const TextMeasurer& measurer, float fontPx, const TextBox& box)
        : measurer(measurer), fontPx(std::isfinite(fontPx) && fontPx > 0.0f ? fontPx : 0.0f),
          box(box), width(std::max(0.0f, box.Width)) {}

    TextLayout Run(const std::vector<TextRun>& runs) {
        const std::vector<Part> parts = Split(runs);
        bool afterBreak = false;
        float breakPx = fontPx;
        for (std::size_t k = 0; k < parts.size();) {
            const Part& part = parts[k];
            afterBreak = part.Kind == PartKind::Break;
            if (part.Kind == PartKind::Break) {
                breakPx = part.Px;
                EndLine(part.Px);
                ++k;
            } else if (part.Kind == PartKind::Space) {
                // Spaces always end up before a wrap, where EndLine drops them; after a line
                // feed they indent.
                Place(part, part.Text, part.Width, true);
                ++k;
            } else {
                // Neighbouring Word parts are taken together, so "bo<b>ld</b>" wraps as one word.
                // A sprite is taken alone, so a line may break before or after it.
                std::size_t end = k + 1;
                if (part.Kind == PartKind::Word) {
                    while (end < parts.size() && parts[end].Kind == PartKind::Word) ++end;
                }
                PlaceWord(parts, k, end);
                k = end;
            }
        }
        // A line feed at the very end opens one more, empty line: "a\n" has two lines, the second
        // as high as the break's own size. With no runs at all there is no line.
        if (lineStarted || afterBreak) EndLine(breakPx);
        AlignVertically();
        return std::move(out);
    }

private:
    const TextMeasurer& measurer;
    float fontPx;
    TextBox box;
    float width;
    TextLayout out;
    std::vector<LinePiece> line;
    bool lineStarted = false;
    float pen = 0.0f;
    float indentPx = 0.0f;
    float y = 0.0f;

    float Measure(const Part& part, std::string_view text) const {
        return measurer.Width(text, part.Px, part.Run->Style.Bold);
    }

    std::vector<Part> Split(const std::vector<TextRun>& runs) const {
        std::vector<Part> parts;
        for (const TextRun& run : runs) {
            Part part;
            part.Run = &run;
            part.Px = run.Style.PixelSize(fontPx);
            part.IndentPx = width * run.Style.IndentPercent / 100.0f;
            if (run.Kind != RunKind::Text) {
                part.Kind = run.Kind == RunKind::Sprite ? PartKind::Sprite : PartKind::Break;
                // A sprite is a square with the line height as its side, so a size tag scales it
                // too.
                part.Width = run.Kind == RunKind::Sprite ? measurer.LineHeight(part.Px) : 0.0f;
                parts.push_back(part);
                continue;
            }
            const std::string_view text = run.Text;
            for (std::size_t i = 0; i < text.size();) {
                // Only the plain space separates words; a tab or a no-break space stays inside its
                // word. Comparing bytes is enough, since no byte of a longer UTF-8 character
                // equals ' '.
                const bool space = text[i] == ' ';
                std::size_t j = i + 1;
                while (j < text.size() && (text[j] == ' ') == space) ++j;
                part.Kind = space ? PartKind::Space : PartKind::Word;
                part.Text = text.substr(i, j - i);
                part.Width = Measure(part, part.Text);
                parts.push_back(part);
                i = j;
            }
        }
        return parts;
    }

    // Where a part would start: a new line starts at its indent; an indent that begins
    // mid-line moves the pen forward to it, never back.
    static float StartX(bool started, float penX, float indentInForce, const Part& part) {
        // In a box 400 wide, a 10% indent is 40: a new line starts at 40, a pen at 25 jumps to 40,
        // and a pen at 90 stays at 90.
        if (!started) return part.IndentPx;
        if (part.IndentPx != indentInForce) return std::max(penX, part.IndentPx);
        return penX;
    }

    // A dry run of Place over the parts of a word, on copies of the pen state. It must advance the
    // pen exactly as Place does, or words would be judged at other positions than they get.
    float EndOfWord(const std::vector<Part>& parts, std::size_t begin, std::size_t end) const {
        bool started = lineStarted;
        float penX = pen;
        float indentInForce = indentPx;
        for (std::size_t k = begin; k < end; ++k) {
            penX = StartX(started, penX, indentInForce, parts[k]) + parts[k].Width;
            indentInForce = parts[k].IndentPx;
            started = true;
        }
        return penX;
    }

    // The slack keeps float rounding from wrapping a word that just fills the line.
    bool FitsUpTo(float end) const { return end <= width + FitSlack; }

    void Place(const Part& part, std::string_view text, float textWidth, bool space) {
        // StartX has to see the state left by the previous piece, so pen, indentPx and lineStarted
        // are updated only at the end.
        const float x = StartX(lineStarted, pen, indentPx, part);
        LinePiece piece;
        piece.IsSpace = space;
        piece.Piece.Text = std::string(text);
        piece.Piece.Sprite = part.Kind == PartKind::Sprite ? part.Run->Sprite : -1;
        piece.Piece.X = x;
        piece.Piece.Width = textWidth;
        piece.Piece.Px = part.Px;
        piece.Piece.Bold = part.Run->Style.Bold;
        piece.Piece.Underline = part.Run->Style.Underline;
        line.push_back(std::move(piece));
        pen = x + textWidth;
        indentPx = part.IndentPx;
        lineStarted = true;
    }

    // Called only with a piece on the line, so the size for an empty line passed here does not
    // come into use.
    void SoftBreak() { EndLine(fontPx); }

    void PlaceWord(const std::vector<Part>& parts, std::size_t begin, std::size_t end) {
        // First try the current line, then a fresh one. The question is asked again below because
        // the break has reset the pen and the indent. Without wrapping, the parts are placed
        // however wide they are.
        if (box.Wrap && lineStarted && !FitsUpTo(EndOfWord(parts, begin, end))) SoftBreak();
        if (!box.Wrap || FitsUpTo(EndOfWord(parts, begin, end))) {
            for (std::size_t k = begin; k < end; ++k) {
                Place(parts[k], parts[k].Text, parts[k].Width, false);
            }
            return;
        }
        // Wider than a whole line: break between characters.
        for (std::size_t k = begin; k < end; ++k) {
            const Part& part = parts[k];
            if (part.Kind == PartKind::Sprite) {
                // A sprite cannot be cut, so one wider than the box is still placed on a line of
                // its own.
                if (lineStarted && !FitsUpTo(StartX(true, pen, indentPx, part) + part.Width)) SoftBreak();
                Place(part, {}, part.Width, false);
                continue;
            }
            std::string_view rest = part.Text;
            // Each pass puts on the line what fits and carries the rest to the next. With
            // characters 10 wide and a box of 35, "abcdefgh" becomes "abc", "def" and "gh".
            while (!rest.empty()) {
                const float x = StartX(lineStarted, pen, indentPx, part);
                const float restWidth = rest.size() == part.Text.size() ? part.Width : Measure(part, rest);
                if (FitsUpTo(x + restWidth)) {
                    Place(part, rest, restWidth, false);
                    break;
                }
                // The room can be too small for even one character when an earlier part of the
                // word has filled the line. take is then 0, and the same text is tried again on a
                // fresh line.
                std::size_t take = FittingPrefix(part, rest, width - x);
                // A line always takes at least one character, so layout always moves on.
                if (take == 0 && !lineStarted) take = SequenceLength(rest, 0);
                if (take > 0) {
                    Place(part, rest.substr(0, take), Measure(part, rest.substr(0, take)), false);
                    rest.remove_prefix(take);
                }
                if (!rest.empty()) {
                    // FontSizeSearch::Fits reads this to turn the size down.
                    out.SplitWords = true;
                    SoftBreak();
                }
            }
        }
    }

    // Bytes of the longest whole-character prefix of `text` not wider than `room`. The search
    // doubles the prefix until it no longer fits, then halves back, and finds only as many
    // character ends as it looks at: a line that takes a few characters of a long word costs a
    // few, not the whole word (which made breaking a long word quadratic).
    std::size_t FittingPrefix(const Part& part, std::string_view text, float room) const {
        // ends[k] is the byte offset just past character k + 1, filled in only as far as asked.
        std::vector<std::size_t> ends;
        std::size_t scanned = 0;
        // Makes sure the first `count` character ends are known; false when the text has fewer
        // characters than that.
        const auto have = [&](std::size_t count) {
            while (ends.size() < count && scanned < text.size()) {
                // The minimum of 1 keeps the scan moving where SequenceLength returns 0.
                scanned += std::max<std::size_t>(1, SequenceLength(text, scanned));
                ends.push_back(std::min(scanned, text.size()));
            }
            return ends.size() >= count;
        };
        const auto fits = [&](std::size_t count) {
            return Measure(part, text.substr(0, ends[count - 1])) <= room + FitSlack;
        };
        std::size_t lo = 0; // this many characters fit (0: none is known to)
        std::size_t hi = 0; // more than this many do not
        // Say 5 of 20 characters fit: 1, 2 and 4 fit, 8 does not, so lo = 4 and hi = 7. Halving
        // tries 6 (too wide, hi = 5) and then 5 (fits, lo = 5). This relies on a longer prefix
        // never measuring narrower than a shorter one.
        for (std::size_t n = 1;; n *= 2) {
            if (!have(n)) {
                hi = ends.size();
                break;
            }
            if (!fits(n)) {
                hi = n - 1;
                break;
            }
            lo = n;
        }
        while (lo < hi) {
            // Rounded up, because with lo = 4 and hi = 5 rounding down would give 4 again and
            // never end.
            const std::size_t mid = (lo + hi + 1) / 2;
            if (Measure(part, text.substr(0, ends[mid - 1])) <= room + FitSlack) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        return lo == 0 ? 0 : ends[lo - 1];
    }

    // Ascent and descent are maximised separately, so mixed sizes share one baseline. With line
    // heights 20 and 40 and ascents 16 and 32, the line is 32 + 8 = 40 high and the small piece
    // starts 32 - 16 = 16 below its top. emptyPx gives the height of a line without pieces.
    void EndLine(float emptyPx) {
        float ascent = 0.0f;
        float descent = 0.0f;
        if (line.empty()) {
            ascent = measurer.Ascent(emptyPx);
            descent = measurer.LineHeight(emptyPx) - ascent;
        }
        // Measured before the trailing spaces are dropped, so a line of nothing but spaces keeps
        // its height.
        for (const LinePiece& piece : line) {
            const float a = measurer.Ascent(piece.Piece.Px);
            ascent = std::max(ascent, a);
            descent = std::max(descent, measurer.LineHeight(piece.Piece.Px) - a);
        }
        while (!line.empty() && line.back().IsSpace) line.pop_back();
        float lineWidth = 0.0f;
        for (const LinePiece& piece : line) {
            lineWidth = std::max(lineWidth, piece.Piece.X + piece.Piece.Width);
        }
        float offset = 0.0f;
        // lineWidth counts from the left edge of the box, indent included. A line wider than the
        // box gets a negative offset: centred text sticks out equally on both sides, right-aligned
        // text on the left.
        if (box.AlignH == TextAlignH::Center) offset = (width - lineWidth) / 2.0f;
        if (box.AlignH == TextAlignH::Right) offset = width - lineWidth;

        for (LinePiece& linePiece : line) {
            TextPiece& piece = linePiece.Piece;
            piece.X += offset;
            piece.Y = y + ascent - measurer.Ascent(piece.Px);
            piece.Height = measurer.LineHeight(piece.Px);
            piece.Baseline = y + ascent;
            piece.Line = out.LineCount;
            // Merging compares line numbers and final X positions, so it has to come after both
            // are set.
            if (!MergeIntoLast(piece)) out.Pieces.push_back(std::move(piece));
        }
        out.Width = std::max(out.Width, lineWidth);
        y += ascent + descent;
        out.Height = y;
        ++out.LineCount;
        // Clean state for the next line: with lineStarted false, StartX puts its first part at
        // that part's own indent.
        line.clear();
        lineStarted = false;
        pen = 0.0f;
        indentPx = 0.0f;
    }

    // Same-styled neighbours become one piece, so a renderer draws (and caches) whole phrases.
    bool MergeIntoLast(const TextPiece& piece) {
        if (out.Pieces.empty()) return false;
        TextPiece& last = out.Pieces.back();
        // The last test keeps pieces apart when an indent has moved the pen between them, since
        // one joined string could not show that gap.
        if (last.Line != piece.Line || last.Sprite >= 0 || piece.Sprite >= 0 || last.Px != piece.Px ||
            last.Bold != piece.Bold || last.Underline != piece.Underline ||
            std::abs(last.X + last.Width - piece.X) > 0.001f) {
            return false;
        }
        last.Text += piece.Text;
        // Taken from the right edge of the new piece rather than by adding widths, so the small
        // gap allowed above does not add up.
        last.Width = piece.X + piece.Width - last.X;
        return true;
    }

    void AlignVertically() {
        float offset = 0.0f;
        // Text higher than the box gives a negative offset: Middle then overflows evenly at top
        // and bottom, Bottom only at the top.
        if (box.AlignV == TextAlignV::Middle) offset = (box.Height - out.Height) / 2.0f;
        if (box.AlignV == TextAlignV::Bottom) offset = box.Height - out.Height;
        for (TextPiece& piece : out.Pieces) {
            piece.Y += offset;
            piece.Baseline += offset;
        }
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view source) { return Parser().Parse(source); }

// Uses the same parser as the labels, so a refused tag stays in this text just as it does on
// screen.
std::string StripTags(std::string_view source) {
    std::string text;
    for (const TextRun& run : ParseRichText(source)) {
        if (run.Kind == RunKind::Text) text += run.Text;
        if (run.Kind == RunKind::LineBreak) text += '\n';
    }
    return text;
}

TextLayout LayoutRichText(const std::vector<TextRun>& runs, const TextMeasurer& measurer,
                          float fontPx, const TextBox& box) {
    return Layouter(measurer, fontPx, box).Run(runs);
}

float FitFontSize(const std::vector<TextRun>& runs, const TextMeasurer& measurer,
                  const TextBox& box, float minPx, float maxPx) {
    FontSizeSearch search(runs, box, minPx, maxPx);
    // Ends after at most 66 layouts: one for each limit and up to 64 halvings.
    while (!search.Step(measurer)) {}
    return search.Result();
}

// Written as !(maxPx > minPx) so that an empty range, and also a NaN limit, is done at once with
// minPx as the result.
FontSizeSearch::FontSizeSearch(std::vector<TextRun> runs, const TextBox& box, float minPx, float maxPx)
    : runs(std::move(runs)), box(box), lo(minPx), hi(maxPx), done(!(maxPx > minPx)) {}

bool FontSizeSearch::Fits(const TextMeasurer& measurer, float px) const {
    const TextLayout layout = LayoutRichText(runs, measurer, px, box);
    return layout.Width <= box.Width + FitSlack && layout.Height <= box.Height + FitSlack && !layout.SplitWords;
}

// Once both limits have been tried, lo is a size that fits and hi one that does not, and each
// halving keeps it so. From 20 to 40 the gap shrinks 20, 10, 5 and so on to 0.16 in 7 halvings,
// which makes 9 steps with the two limits.
bool FontSizeSearch::Step(const TextMeasurer& measurer) {
    if (done) return true;
    if (stage == 0) { // the largest size fits: that is it
        stage = 1;
        if (Fits(measurer, hi)) {
            // Result returns lo, so the answer has to be moved there.
            lo = hi;
            done = true;
        }
        return done;
    }
    if (stage == 1) { // not even the smallest fits: the smallest it is
        stage = 2;
        // If the smallest size fails, lo already holds it and the search is over.
        done = !Fits(measurer, lo);
        return done;
    }
    // Bounded, so absurd limits cannot keep it searching.
    if (steps < 64 && hi - lo > 0.25f) {
        ++steps;
        const float mid = lo + (hi - lo) / 2.0f;
        (Fits(measurer, mid) ? lo : hi) = mid;
    }
    // Checked again after the halving, so the step that narrows the range enough reports it itself
    // and no extra call is needed.
    done = !(steps < 64 && hi - lo > 0.25f);
    return done;
}

}  // namespace engine

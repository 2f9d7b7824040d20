// Laying out and drawing label text: the rich-text layout places pieces, each text piece is
// drawn by SDL_ttf and its coverage is merged into one mask with the inline sprites and the
// underlines; the mask becomes a white texture cut to the text's bounds (not the whole
// rectangle), which keeps the software renderer's blending work small.
#include "engine/backends/draw/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::draw {

namespace {

int QuarterPx(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v * 4.0f)) : 0; }

// Source-over of coverage: what is there stays, the new shape is laid on top. The ink it lays
// (clipped or not) widens `ink`; ink outside the mask sets `cut`.
void Merge(CoverageMask& into, int x0, int y0, int w, int h, auto alphaAt, TextCoverage::Ink& ink, bool& cut) {
    const int left = std::max(0, -x0), right = std::min(w, into.Width - x0);
    const int top = std::max(0, -y0), bottom = std::min(h, into.Height - y0);
    int inkLeft = w, inkRight = -1, inkTop = h, inkBottom = -1;
    for (int y = 0; y < h; ++y) {
        const bool inside = y >= top && y < bottom;
        std::uint8_t* row = inside ? into.Alpha.data() + static_cast<std::size_t>(y0 + y) * into.Width : nullptr;
        int first = w, last = -1; // the row's ink
        for (int x = 0; x < w; ++x) {
            const unsigned s = alphaAt(x, y);
            if (!s) continue;
            if (first == w) first = x;
            last = x;
            if (!inside || x < left || x >= right) {
                cut = true;
                continue;
            }
            std::uint8_t& d = row[x0 + x];
            d = d ? static_cast<std::uint8_t>(s + d * (255u - s) / 255u) : static_cast<std::uint8_t>(s);
        }
        if (last < 0) continue;
        inkLeft = std::min(inkLeft, first), inkRight = std::max(inkRight, last);
        if (inkTop == h) inkTop = y;
        inkBottom = y;
    }
    if (inkRight < 0) return;
    const TextCoverage::Ink laid{static_cast<float>(x0 + inkLeft), static_cast<float>(y0 + inkTop),
                                 static_cast<float>(x0 + inkRight + 1), static_cast<float>(y0 + inkBottom + 1), true};
    if (!ink.Any) {
        ink = laid;
        return;
    }
    ink.Left = std::min(ink.Left, laid.Left), ink.Top = std::min(ink.Top, laid.Top);
    ink.Right = std::max(ink.Right, laid.Right), ink.Bottom = std::max(ink.Bottom, laid.Bottom);
}

SDL_Color ColourOf(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void DrawWord(CoverageMask& mask, const FontLibrary& fonts, const TextPiece& piece, std::string_view word, int x,
              int y, TextCoverage::Ink& ink, bool& cut, bool ownSizes) {
    TTF_Font* font = ownSizes ? fonts.Font(piece.Px, piece.Bold) : fonts.SizedFont(piece.Px, piece.Bold);
    if (!font) return;
    const std::string text(word);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        const auto* pixels = static_cast<const std::uint8_t*>(argb->pixels);
        const int pitch = argb->pitch;
        Merge(
            mask, x, y, argb->w, argb->h,
            [&](int gx, int gy) { return unsigned{reinterpret_cast<const Uint32*>(pixels + gy * pitch)[gx] >> 24}; }, ink, cut);
        SDL_UnlockSurface(argb);
        if (argb != glyphs) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(glyphs);
}

// A piece is words and runs of spaces, measured one by one as the layout measured them; each
// word goes at the place the layout gave it.
void DrawGlyphs(CoverageMask& mask, const FontLibrary& fonts, const TextPiece& piece, float x, int y,
                TextCoverage::Ink& ink, bool& cut, bool ownSizes) {
    const std::string_view text = piece.Text;
    for (std::size_t i = 0; i < text.size();) {
        const bool space = text[i] == ' ';
        std::size_t j = i + 1;
        while (j < text.size() && (text[j] == ' ') == space) ++j;
        const std::string_view part = text.substr(i, j - i);
        if (!space) DrawWord(mask, fonts, piece, part, static_cast<int>(std::lround(x)), y, ink, cut, ownSizes);
        if (j < text.size()) x += fonts.Width(part, piece.Px, piece.Bold);
        i = j;
    }
}

void DrawSprite(CoverageMask& mask, const TextPiece& piece, float left, float top, TextCoverage::Ink& ink, bool& cut) {
    if (!SpritePainter::Exists(piece.Sprite)) return; // an index without an icon keeps its space, empty
    const int side = std::max(1, static_cast<int>(std::lround(piece.Height * 0.8f)));
    const CoverageMask icon = SpritePainter::Paint(static_cast<SpriteId>(piece.Sprite), side);
    const int x = static_cast<int>(std::lround(piece.X - left + (piece.Width - side) / 2));
    const int y = static_cast<int>(std::lround(piece.Y - top + (piece.Height - side) / 2));
    Merge(mask, x, y, icon.Width, icon.Height, [&](int ix, int iy) { return icon.At(ix, iy); }, ink, cut);
}

void DrawUnderline(CoverageMask& mask, const TextPiece& piece, float left, float top, TextCoverage::Ink& ink,
                   bool& cut) {
    const float thick = std::max(1.0f, piece.Px * 0.06f);
    const int y0 = static_cast<int>(std::lround(piece.Baseline - top + std::max(1.0f, piece.Px * 0.08f)));
    const int x0 = static_cast<int>(std::lround(piece.X - left));
    const int w = static_cast<int>(std::lround(piece.Width));
    const int h = static_cast<int>(std::lround(thick));
    Merge(mask, x0, y0, w, h, [](int, int) { return 255u; }, ink, cut);
}

} // namespace

TextCoverage DrawTextCoverage(const FontLibrary& fonts, const TextLayout& layout, float px, bool ownSizes) {
    TextCoverage out;
    if (layout.Pieces.empty()) return out;
    // Glyphs may reach a little past their advance (and below the line for underlines).
    const float pad = std::ceil(2.0f + px * 0.1f);
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (const TextPiece& p : layout.Pieces) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X + p.Width);
        bottom = std::max(bottom, p.Y + p.Height);
    }
    left = std::floor(left - pad);
    top = std::floor(top - pad);
    CoverageMask& mask = out.Mask;
    mask.Width = static_cast<int>(std::ceil(right + pad - left));
    mask.Height = static_cast<int>(std::ceil(bottom + pad - top));
    if (mask.Width <= 0 || mask.Height <= 0 || mask.Width > ShapeTextures::MaxSide || mask.Height > ShapeTextures::MaxSide) {
        out.Mask = {};
        return out;
    }
    mask.Alpha.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);
    out.PieceInk.resize(layout.Pieces.size());
    for (std::size_t k = 0; k < layout.Pieces.size(); ++k) {
        const TextPiece& p = layout.Pieces[k];
        TextCoverage::Ink& ink = out.PieceInk[k];
        if (p.Sprite >= 0) {
            DrawSprite(mask, p, left, top, ink, out.Cut);
        } else {
            DrawGlyphs(mask, fonts, p, p.X - left, static_cast<int>(std::lround(p.Y - top)), ink, out.Cut, ownSizes);
            if (p.Underline) DrawUnderline(mask, p, left, top, ink, out.Cut);
        }
        if (ink.Any) ink = {ink.Left + left, ink.Top + top, ink.Right + left, ink.Bottom + top, true};
    }
    out.Left = left;
    out.Top = top;
    return out;
}

LabelTextures::~LabelTextures() {
    for (auto& [label, entry] : entries) DestroyTexture(entry.Result.Texture);
    for (auto& [name, entry] : kept) DestroyTexture(entry.Result.Texture);
}

LabelTextures::Key LabelTextures::LookOf(const Label& label, float width, float height) {
    return Key{label.Text, label.FontSize, label.MinFontSize, QuarterPx(width), QuarterPx(height),
               label.AutoSize, label.Bold, label.WordWrap, label.AlignH, label.AlignV};
}

std::string LabelTextures::Name(const Key& key) {
    std::string name = key.Text;
    name.push_back('\0');
    auto add = [&](const auto& v) { name.append(reinterpret_cast<const char*>(&v), sizeof v); };
    add(key.FontSize), add(key.MinFontSize), add(key.Width), add(key.Height), add(key.AutoSize), add(key.Bold),
        add(key.WordWrap), add(key.AlignH), add(key.AlignV);
    return name;
}

std::size_t LabelTextures::Bytes(const Entry& entry) {
    return entry.Mask.Alpha.size() + static_cast<std::size_t>(entry.Result.Texture.Width) * entry.Result.Texture.Height * 4;
}

// Compared field by field: a still label (nearly all of them, every frame) copies no text.
bool LabelTextures::Same(const Entry& entry, const Label& label, float width, float height) const {
    const Key& look = entry.Look;
    return entry.Rendered && look.Text == label.Text && look.FontSize == label.FontSize &&
           look.MinFontSize == label.MinFontSize && look.Width == QuarterPx(width) && look.Height == QuarterPx(height) &&
           look.AutoSize == label.AutoSize && look.Bold == label.Bold && look.WordWrap == label.WordWrap &&
           look.AlignH == label.AlignH && look.AlignV == label.AlignV;
}

const LabelTextures::Drawn* LabelTextures::Get(const Label& label, float width, float height) {
    Entry& entry = entries[&label];
    entry.LastUse = frame;
    if (!Same(entry, label, width, height)) {
        const Key key = LookOf(label, width, height);
        // A text that changes frame after frame (a running clock) is drawn again into its own
        // texture where the new one has the same size, and its old looks are not kept: making,
        // clearing and releasing a texture every frame cost more than drawing the text.
        const bool changing = entry.Rendered && entry.RenderedAt + 1 >= frame;
        if (entry.Rendered && !changing) Keep(std::exchange(entry, Entry{}));
        if (changing || !Adopt(key, entry)) Render(key, width, height, entry);
        entry.LastUse = frame;
    }
    const SDL_Color colour = ColourOf(label.Tint);
    if (!entry.Mask.Alpha.empty() && !SameColour(colour, entry.Colour)) Paint(entry, colour);
    return entry.Result.Texture ? &entry.Result : nullptr;
}

void LabelTextures::Prepare(const Label& label, float width, float height) {
    if (!label.Text.empty()) asked.push_back({&label, width, height});
}

void LabelTextures::PrepareUpcoming(const Label& label, float width, float height) {
    if (!label.Upcoming.empty()) upcoming.push_back({&label, width, height});
}

void LabelTextures::BeginFrame() { frameStart = std::chrono::steady_clock::now(); }

double LabelTextures::SpentMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
}

// A step a label: its size fitted (a size tried at a time, over as many frames as it takes), its
// layout and coverage in one frame, its texture in a later one. The budget counts from the
// frame's start, so a frame busy drawing what shows prepares nothing ahead. The clock is read
// only before a label with work to do (most are ready, every frame).
void LabelTextures::PrepareAhead() {
    workedAhead = false;
    for (const Asked& a : asked) {
        Entry& entry = entries[a.Which];
        const bool same = Same(entry, *a.Which, a.Width, a.Height);
        const SDL_Color colour = ColourOf(a.Which->Tint);
        if (same && (colour.a == 0 || entry.Mask.Alpha.empty() || SameColour(colour, entry.Colour))) {
            entry.LastUse = frame; // ready (or painted when it starts to show)
            continue;
        }
        if (SpentMs() > PrepareBudgetMs) {
            workedAhead = true; // more to do in the next frame
            break;
        }
        entry.LastUse = frame;
        workedAhead = true;
        if (!same) {
            const Key key = LookOf(*a.Which, a.Width, a.Height);
            if (FitAhead(key, a.Width, a.Height)) continue;
            if (entry.Rendered) Keep(std::exchange(entry, Entry{}));
            if (!Adopt(key, entry)) Render(key, a.Width, a.Height, entry);
            entry.LastUse = frame;
            continue;
        }
        PaintAhead(entry, colour);
    }
    asked.clear();
    PrepareNextTexts();
}

// A text a label will show next is made as the label's own change would make it (fitted, laid
// out, drawn and painted in a new texture) and kept by its look, where that change finds it. One
// step a frame (a size tried, or the drawing), and none in a frame that is busy already.
void LabelTextures::PrepareNextTexts() {
    for (const Asked& a : upcoming) {
        for (const std::string& text : a.Which->Upcoming) {
            if (text.empty() || text == a.Which->Text || !(a.Width > 0)) continue;
            if (SpentMs() > UpcomingBudgetMs) {
                upcoming.clear();
                return;
            }
            Key key = LookOf(*a.Which, a.Width, a.Height);
            key.Text = text;
            if (kept.count(Name(key))) continue; // made already
            workedAhead = true;
            if (!FitAhead(key, a.Width, a.Height)) {
                Entry entry;
                Render(key, a.Width, a.Height, entry);
                const SDL_Color colour = ColourOf(a.Which->Tint);
                if (!entry.Mask.Alpha.empty() && colour.a > 0) Paint(entry, colour);
                entry.LastUse = frame;
                Keep(std::move(entry));
            }
            upcoming.clear();
            return;
        }
    }
    upcoming.clear();
}

// A large text's first texture is made in one step and painted a band of rows a step (making
// and painting the instructions' 942 x 1696 pixels took 5 to 7 ms). Until the last band the
// entry has no colour, so a label that shows meanwhile is painted whole first (Get). A texture
// there already is repainted in one step: it may be drawn in its old colour meanwhile.
void LabelTextures::PaintAhead(Entry& entry, SDL_Color colour) {
    const CoverageMask& mask = entry.Mask;
    const std::size_t bytes = mask.Alpha.size() * 4;
    if (bytes <= BandBytes || (entry.Result.Texture && !entry.Banding)) {
        Paint(entry, colour);
        return;
    }
    if (!entry.Result.Texture) {
        entry.Result.Texture = MakeBlankMaskTexture(renderer, mask);
        entry.Banding = true;
        entry.PaintedRows = 0;
        entry.PaintingColour = colour;
        if (!entry.Result.Texture) Paint(entry, colour);
        return;
    }
    if (!SameColour(entry.PaintingColour, colour)) { // another colour asked for meanwhile: start over
        entry.PaintedRows = 0;
        entry.PaintingColour = colour;
    }
    const int rows = std::max(1, static_cast<int>(BandBytes / (static_cast<std::size_t>(mask.Width) * 4)));
    const int count = std::min(rows, mask.Height - entry.PaintedRows);
    if (!PaintMaskRows(entry.Result.Texture, mask, colour, entry.PaintedRows, count)) {
        Paint(entry, colour);
        return;
    }
    entry.PaintedRows += count;
    if (entry.PaintedRows >= mask.Height) {
        entry.Colour = colour;
        entry.PaintedRows = 0;
        entry.Banding = false;
    }
}

void LabelTextures::Keep(Entry&& entry) {
    if (!entry.Rendered || (entry.Mask.Alpha.empty() && !entry.Result.Texture)) {
        DestroyTexture(entry.Result.Texture);
        return;
    }
    const std::string name = Name(entry.Look);
    if (kept.count(name)) { // another label with the same look left first
        DestroyTexture(entry.Result.Texture);
        return;
    }
    keptBytes += Bytes(entry);
    kept.emplace(name, std::move(entry));
    keptOrder.push_back(name);
    while (keptBytes > KeptBytes && !keptOrder.empty()) {
        auto it = kept.find(keptOrder.front());
        keptOrder.pop_front();
        if (it == kept.end()) continue;
        keptBytes -= Bytes(it->second);
        DestroyTexture(it->second.Result.Texture);
        kept.erase(it);
    }
}

bool LabelTextures::Adopt(const Key& key, Entry& entry) {
    if (kept.empty()) return false;
    const std::string name = Name(key);
    auto it = kept.find(name);
    if (it == kept.end()) return false;
    keptBytes -= Bytes(it->second);
    entry = std::move(it->second);
    kept.erase(it);
    keptOrder.remove(name);
    return true;
}

float LabelTextures::FitSize(const Key& key, const std::vector<TextRun>& runs, const TextBox& box, float minPx, float maxPx) {
    const std::string name = Name(key);
    if (auto it = fitted.find(name); it != fitted.end()) return it->second;
    ++fitsDone;
    float px = 0;
    if (auto it = fitting.find(name); it != fitting.end()) { // begun ahead: the rest of the same search
        while (!it->second.Step(fonts)) {}
        px = it->second.Result();
        fitting.erase(it);
    } else {
        px = FitFontSize(runs, fonts, box, minPx, maxPx);
    }
    if (fitted.size() >= 8192) fitted.clear(); // far more texts than the game has
    fitted.emplace(name, px);
    return px;
}

void LabelTextures::Setup(const Key& key, float width, float height, std::vector<TextRun>& runs, TextBox& box,
                          float& minPx, float& maxPx) {
    runs = ParseRichText(key.Text);
    if (key.Bold)
        for (TextRun& run : runs) run.Style.Bold = true;
    box.Width = width;
    box.Height = std::max(0.0f, height);
    box.Wrap = key.WordWrap;
    box.AlignH = key.AlignH == HAlign::Left ? TextAlignH::Left : key.AlignH == HAlign::Right ? TextAlignH::Right : TextAlignH::Center;
    box.AlignV = key.AlignV == VAlign::Top ? TextAlignV::Top : key.AlignV == VAlign::Bottom ? TextAlignV::Bottom : TextAlignV::Middle;
    maxPx = std::clamp(key.FontSize, 1.0f, static_cast<float>(FontLibrary::MaxPx));
    minPx = std::clamp(key.MinFontSize, 1.0f, maxPx);
}

// Preparing ahead, the fitting of a size is a step of its own, itself spread over frames: the
// longest texts take several milliseconds to fit (a layout at each size tried) and as long again
// to draw.
bool LabelTextures::FitAhead(const Key& key, float width, float height) {
    if (!key.AutoSize || key.Text.empty() || !(width > 0) || !std::isfinite(width) || !std::isfinite(height))
        return false;
    const std::string name = Name(key);
    if (fitted.count(name) || kept.count(name)) return false;
    auto it = fitting.find(name);
    if (it == fitting.end()) {
        std::vector<TextRun> runs;
        TextBox box;
        float minPx = 0, maxPx = 0;
        Setup(key, width, height, runs, box, minPx, maxPx);
        if (fitting.size() >= 256) fitting.clear(); // begun for labels that went before they showed
        it = fitting.emplace(name, FontSizeSearch(std::move(runs), box, minPx, maxPx)).first;
    }
    do {
        if (it->second.Step(fonts)) {
            ++fitsDone;
            if (fitted.size() >= 8192) fitted.clear(); // far more texts than the game has
            fitted.emplace(name, it->second.Result());
            fitting.erase(it);
            return true;
        }
    } while (SpentMs() <= PrepareBudgetMs);
    return true;
}

void LabelTextures::Render(const Key& key, float width, float height, Entry& entry) {
    // Its texture is painted anew below when the new text has the same size (Paint), else let go;
    // so is each piece that changed.
    TextureRef old = std::exchange(entry.Result.Texture, TextureRef{});
    CoverageMask before = std::move(entry.Mask);
    std::vector<std::uint64_t> pieces = std::move(entry.Result.Pieces);
    entry.Look = key;
    entry.Rendered = true;
    entry.RenderedAt = frame;
    entry.Result = {};
    entry.Mask = {};
    entry.Colour = {0, 0, 0, 0};
    entry.Banding = false;
    entry.PaintedRows = 0;
    ++renders;
    if (key.Text.empty() || !(width > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        DestroyTexture(old);
        return;
    }

    std::vector<TextRun> runs;
    TextBox box;
    float minPx = 0, maxPx = 0;
    Setup(key, width, height, runs, box, minPx, maxPx);
    const float px = key.AutoSize ? FitSize(key, runs, box, minPx, maxPx) : maxPx;
    const TextLayout layout = LayoutRichText(runs, fonts, px, box);
    // Only a text drawn again in its own texture (frame after frame) keeps a font of its size.
    TextCoverage drawn = DrawTextCoverage(fonts, layout, px, static_cast<bool>(old));
    if (old && (drawn.Mask.Alpha.empty() || old.Width != drawn.Mask.Width || old.Height != drawn.Mask.Height))
        DestroyTexture(old);
    if (drawn.Mask.Alpha.empty()) return;
    if (old) {
        // The same texture drawn again: a piece whose columns hold the same coverage keeps its
        // stamp (given anew in Paint if the colour changed); the others get theirs in Paint.
        const CoverageMask& now = drawn.Mask;
        const std::size_t count = static_cast<std::size_t>((now.Width + PieceWidth - 1) / PieceWidth);
        const bool comparable = before.Width == now.Width && before.Height == now.Height && pieces.size() == count;
        if (!comparable) pieces.assign(count, 0);
        for (int y = 0; comparable && y < now.Height; ++y) {
            const std::uint8_t* was = before.Alpha.data() + static_cast<std::size_t>(y) * now.Width;
            const std::uint8_t* is = now.Alpha.data() + static_cast<std::size_t>(y) * now.Width;
            for (std::size_t k = 0; k < count; ++k) {
                if (pieces[k] == 0) continue; // changed already
                const int from = static_cast<int>(k) * PieceWidth, to = std::min(now.Width, from + PieceWidth);
                int x = from;
                bool differs = false;
                for (; x + 8 <= to && !differs; x += 8) { // eight columns at a time
                    std::uint64_t a = 0, b = 0;
                    std::memcpy(&a, was + x, sizeof a);
                    std::memcpy(&b, is + x, sizeof b);
                    differs = a != b;
                }
                for (; x < to && !differs; ++x) differs = was[x] != is[x];
                if (differs) pieces[k] = 0;
            }
        }
        entry.Result.Pieces = std::move(pieces);
    }
    entry.Result.Texture = old; // same size: Paint paints it anew (a new stamp)
    entry.Mask = std::move(drawn.Mask);
    entry.Result.X = drawn.Left;
    entry.Result.Y = drawn.Top;
    entry.Result.FontPx = px;
}

void LabelTextures::Paint(Entry& entry, SDL_Color colour) {
    entry.Colour = colour;
    entry.PaintedRows = 0;
    entry.Banding = false;
    // Drawn again in the same colour: only the columns that changed are painted (the others
    // hold those very pixels).
    std::vector<std::uint64_t>& pieces = entry.Result.Pieces;
    if (!pieces.empty() && SameColour(colour, entry.PiecesColour)) {
        const auto first = std::find(pieces.begin(), pieces.end(), 0u);
        const auto last = std::find(pieces.rbegin(), pieces.rend(), 0u);
        const int from = static_cast<int>(first - pieces.begin()) * PieceWidth;
        const int to = static_cast<int>(pieces.rend() - last) * PieceWidth;
        if (RepaintMaskColumns(entry.Result.Texture, entry.Mask, colour, from, std::max(0, to - from))) {
            for (std::uint64_t& stamp : pieces)
                if (stamp == 0) stamp = NewTextureStamp();
            return;
        }
    }
    if (!RecolourMaskTexture(entry.Result.Texture, entry.Mask, colour)) {
        DestroyTexture(entry.Result.Texture);
        entry.Result.Texture = MakeMaskTexture(renderer, entry.Mask, colour);
        entry.Result.Pieces.clear(); // a new texture: drawn whole
    }
    const bool recoloured = !SameColour(colour, entry.PiecesColour);
    for (std::uint64_t& stamp : entry.Result.Pieces)
        if (recoloured || stamp == 0) stamp = NewTextureStamp();
    entry.PiecesColour = colour;
}

void LabelTextures::EndFrame() {
    PrepareAhead();
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.LastUse > KeepFrames) {
            Keep(std::move(it->second));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::draw

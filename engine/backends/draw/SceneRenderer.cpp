// Quads go to SDL by the cheapest way that draws them exactly: a plain copy when the quad is an
// upright rectangle, a rotated (and flipped) copy when it is a turned rectangle, and textured
// triangles only for the skewed quads that a rotated child of an unevenly scaled parent makes.
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/backends/draw/TransformedBlit.h"

#include "engine/backends/draw/SoftwareFill.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SharedFontSize.h"
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::draw {

namespace {

constexpr float Pi = 3.14159265358979f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// How many target pixels one local pixel covers along each axis of the map.
float AxisScale(const Affine& m, bool x) { return x ? std::hypot(m.a, m.b) : std::hypot(m.c, m.d); }

void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

} // namespace

// Each region is taken into a set of regions that overlap none of the others: whatever it
// overlaps there is joined into it (and it grows, so it is checked against the rest again).
// The set this ends with does not depend on the order of joining, and it costs a pass over the
// set per region, not a pass over every pair per join (a frame where the whole board grows has
// some 900 regions before they are joined).
void SceneRenderer::MergeOverlaps(std::vector<SDL_Rect>& regions) {
    std::vector<SDL_Rect> apart;
    apart.reserve(regions.size());
    for (SDL_Rect r : regions) {
        if (r.w <= 0 || r.h <= 0) continue;
        for (std::size_t i = 0; i < apart.size();) {
            if (SDL_HasIntersection(&apart[i], &r)) {
                SDL_UnionRect(&apart[i], &r, &r);
                apart[i] = apart.back();
                apart.pop_back();
                i = 0;
            } else {
                ++i;
            }
        }
        apart.push_back(r);
    }
    regions.swap(apart);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, int width, int height)
    : renderer(renderer), width(width), height(height), shapes(renderer), labels(renderer, fonts), scaled(renderer) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    TextMetrics::Set(&fonts); // rows of labels that share a size measure with the fonts drawn with
    measurer = &fonts;
}

SceneRenderer::~SceneRenderer() {
    if (TextMetrics::Get() == measurer) TextMetrics::Set(nullptr);
}

void SceneRenderer::ListFrame() {
    labels.BeginFrame();
    items.clear();
    vertices.clear();
    indices.clear();
    for (SceneObject* root : World::Get().Roots()) List(root);
    ListNote();
    for (Item& item : items) Seal(item);
}

void SceneRenderer::KeepFrame() {
    last.clear();
    last.reserve(items.size());
    for (const Item& item : items) last.push_back({item.Hash, item.Bounds, item.Straight});
    haveLast = true;
    shapes.EndFrame();
    labels.EndFrame();
    scaled.EndFrame();
}

bool SceneRenderer::Draw(bool onlyIfChanged) {
    ListFrame();
    FindHidden();
    std::vector<SDL_Rect> regions;
    redrawn.clear();
    changesKnown = false;
    if (!onlyIfChanged || !Changes(regions)) {
        DrawWhole();
        changed = onlyIfChanged && changesKnown ? regions : redrawn;
    } else {
        for (const SDL_Rect& region : regions) DrawRegion(region);
        redrawn = regions;
        changed = regions;
    }
    KeepFrame();
    return !redrawn.empty();
}

void SceneRenderer::BeginBands() {
    ListFrame();
    redrawn.clear();
    changesKnown = false;
    bandNext = 0;
}

bool SceneRenderer::DrawBand(int rows) {
    if (bandNext < 0) return true;
    // The same pixels as DrawWhole's, a band at a time: what each item draws is clipped to it.
    const SDL_Rect band{0, bandNext, width, std::clamp(rows, 1, height - bandNext)};
    DrawRegion(band);
    bandNext += band.h;
    if (bandNext < height) return false;
    bandNext = -1;
    redrawn.assign(1, SDL_Rect{0, 0, width, height});
    changed = redrawn;
    KeepFrame();
    return true;
}

void SceneRenderer::DrawWhole() {
    if (!CoversTarget(items.empty() ? nullptr : &items.front())) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    for (Item& item : items) item.Straight |= Run(item);
    redrawn.assign(1, SDL_Rect{0, 0, width, height});
}

void SceneRenderer::DrawRegion(const SDL_Rect& region) {
    SDL_RenderSetClipRect(renderer, &region);
    if (!CoversTarget(items.empty() ? nullptr : &items.front())) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        const SDL_FRect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderFillRectF(renderer, &all);
    }
    for (Item& item : items)
        if (SDL_HasIntersection(&item.Bounds, &region)) item.Straight |= Run(item);
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Items are matched with the last frame's by what they draw. What has no match (new, gone or
// changed) marks its place; the common items must keep their order, since otherwise overlaps
// would be painted the wrong way round outside those places. A match is at rest; where it was
// drawn straight into the target last frame (it has just come to rest) it is drawn again.
bool SceneRenderer::Changes(std::vector<SDL_Rect>& regions) {
    if (!haveLast) return false;
    // The same list as last time (a still screen, most frames): nothing to draw, nothing to match.
    if (items.size() == last.size() &&
        std::equal(items.begin(), items.end(), last.begin(), [](const Item& i, const Drawn& d) { return i.Hash == d.Hash; }) &&
        std::none_of(last.begin(), last.end(), [](const Drawn& d) { return d.Straight; }))
        return true;
    // The last frame's items by hash, and in order within a hash: an item takes the earliest of
    // those with its hash not taken yet (one sorted list, kept between frames: no allocation).
    before.resize(last.size());
    for (std::size_t i = 0; i < last.size(); ++i) before[i] = {last[i].Hash, i};
    std::sort(before.begin(), before.end());
    nextOfHash.resize(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) nextOfHash[i] = i;
    std::vector<bool> kept(last.size(), false);
    std::size_t previous = 0;
    bool first = true;
    for (Item& item : items) {
        const auto range = std::lower_bound(before.begin(), before.end(), std::pair<std::uint64_t, std::size_t>{item.Hash, 0});
        const std::size_t at = static_cast<std::size_t>(range - before.begin());
        const std::size_t next = at < before.size() && range->first == item.Hash ? nextOfHash[at] : before.size();
        if (next >= before.size() || before[next].first != item.Hash) {
            regions.push_back(item.Bounds);
            continue;
        }
        const std::size_t match = before[next].second;
        nextOfHash[at] = next + 1;
        item.Resting = true;
        if (last[match].Straight) regions.push_back(item.Bounds);
        if (!first && match < previous) return false;
        previous = match;
        first = false;
        kept[match] = true;
    }
    for (std::size_t i = 0; i < last.size(); ++i)
        if (!kept[i]) regions.push_back(last[i].Bounds);
    // Overlapping regions become one, until no two overlap; many scattered ones are not worth
    // drawing one by one.
    MergeOverlaps(regions);
    changesKnown = true;
    long long area = 0;
    for (const SDL_Rect& r : regions) area += static_cast<long long>(r.w) * r.h;
    return regions.size() <= MaxRegions && area * 10 < static_cast<long long>(width) * height * 6;
}

void SceneRenderer::PrepareLabels() {
    budgeted = false;
    labels.BeginFrame();
    for (SceneObject* root : World::Get().Roots()) PrepareLabels(root, Pass::All);
}

bool SceneRenderer::PrepareLabels(double budgetMs) {
    StartBudget(budgetMs);
    labels.BeginFrame();
    for (SceneObject* root : World::Get().Roots()) PrepareLabels(root, Pass::All);
    // Labels made, or found made, count as done: the next call walks past those at once.
    const bool done = !OverBudget();
    budgeted = false;
    return done;
}

// What the first frame shows first: the labels on the screen now, then the painted shapes and
// icons (those of panels about to grow in too), then the rest of the labels; until the budget
// is spent. What is left is made as usual: in the frame that shows it, or ahead a step a frame.
void SceneRenderer::PrepareScene(double budgetMs) {
    StartBudget(budgetMs);
    labels.BeginFrame();
    for (SceneObject* root : World::Get().Roots()) PrepareLabels(root, Pass::OnScreen);
    // The frame's own list is left as it was: Draw lists afresh and compares with `last`.
    preparing = true;
    for (SceneObject* root : World::Get().Roots()) List(root);
    preparing = false;
    items.clear();
    vertices.clear();
    indices.clear();
    for (SceneObject* root : World::Get().Roots()) PrepareLabels(root, Pass::OffScreen);
    budgeted = false;
}

void SceneRenderer::StartBudget(double budgetMs) {
    budgeted = true;
    prepareUntil = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
}

bool SceneRenderer::OverBudget() const { return budgeted && std::chrono::steady_clock::now() >= prepareUntil; }

void SceneRenderer::PrepareLabels(SceneObject* object, Pass pass) {
    if (!object || object->IsDestroyed() || !object->ActiveSelf() || OverBudget()) return;
    const Rect r = object->LocalRect();
    for (const auto& component : object->Components())
        if (const auto* label = dynamic_cast<const Label*>(component.get());
            label && !label->IsDestroyed() && !label->Text.empty() && ToSdl(label->Tint).a > 0) {
            if (pass != Pass::All && MaySee(object->ToScreen(), {0, 0, r.w, r.h}, label->FontSize) != (pass == Pass::OnScreen))
                continue;
            // A large text not on the screen yet (a panel's instructions) is left to be painted
            // ahead a band a frame: made whole here it could take the rest of the frame and more.
            if (pass == Pass::OffScreen && r.w * r.h * 4 > static_cast<float>(LabelTextures::BandBytes)) continue;
            if (OverBudget()) return;
            labels.Get(*label, r.w, r.h);
        }
    for (const auto& child : object->Children()) PrepareLabels(child.get(), pass);
}

void SceneRenderer::List(SceneObject* object) {
    if (!object || object->IsDestroyed() || !object->ActiveSelf()) return;
    const Affine toScreen = object->ToScreen();
    const Rect r = object->LocalRect();
    const Rect local{0, 0, r.w, r.h};
    for (const auto& component : object->Components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            ListImage(*image, toScreen, local);
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            ListLabel(*label, toScreen, local);
        } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(component.get())) {
            ListParticles(*burst, object->WorldPosition());
        }
    }
    for (const auto& child : object->Children()) List(child.get());
}

void SceneRenderer::ListImage(const Image& image, const Affine& toScreen, Rect local) {
    const SDL_Color tint = ToSdl(image.Tint);
    if (tint.a == 0 || local.w <= 0 || local.h <= 0 || (preparing && OverBudget())) return;
    // Shrunk to nothing (a panel about to grow in): no texture is worth painting for it, but
    // when the screen is prepared ahead.
    if (!preparing && (AxisScale(toScreen, true) * local.w < 0.01f || AxisScale(toScreen, false) * local.h < 0.01f)) return;
    if (image.Sprite != SpriteId::None) {
        // The icon keeps its shape: a square as large as fits, in the middle of the rectangle.
        const float side = std::min(local.w, local.h);
        const float scale = std::max(AxisScale(toScreen, true), AxisScale(toScreen, false));
        // Painted at the size it shows (in steps, so a pulsing icon does not repaint every frame).
        const int px = std::clamp(static_cast<int>(std::ceil(side * std::max(scale, 1.0f) / 8.0f)) * 8, 8, 1024);
        TextureRef texture = shapes.Sprite(image.Sprite, px, tint);
        if (!texture) return;
        Rect area{(local.w - side) / 2, (local.h - side) / 2, side, side};
        AddQuad(Item::Kind::Texture, toScreen, area, tint, texture);
        return;
    }
    if (image.OutlineWidth <= 0 && tint.a < 255 && ListOverOneColour(image, toScreen, local, tint)) return;
    if (image.CornerRadius <= 0 && image.OutlineWidth <= 0) {
        AddQuad(Item::Kind::Fill, toScreen, local, tint, {});
        return;
    }
    if (image.OutlineWidth <= 0 && tint.a == 255 && ListUprightRoundedRect(image, toScreen, local, tint)) return;
    if (!preparing && DrawsNothing(toScreen, local)) return; // a panel just starting to grow in: no texture to paint
    const int w = static_cast<int>(std::lround(local.w)), h = static_cast<int>(std::lround(local.h));
    TextureRef texture = shapes.RoundedRect(std::max(1, w), std::max(1, h), image.CornerRadius, image.OutlineWidth, tint);
    if (texture) AddQuad(Item::Kind::Texture, toScreen, local, tint, texture);
}

// An opaque upright rounded rectangle is drawn as its four corners (quarters of one small disc)
// and three filled rectangles between them: an opaque fill is several times cheaper than copying
// a texture. (A see-through fill costs as much as a see-through copy, so those stay one texture.)
// Edges are snapped to whole pixels so the pieces neither overlap nor leave gaps.
std::optional<SDL_Rect> SceneRenderer::UprightPixels(const Affine& m, Rect local) const {
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) return std::nullopt;
    const int left = static_cast<int>(std::lround(m.tx + m.a * local.x));
    const int right = static_cast<int>(std::lround(m.tx + m.a * (local.x + local.w)));
    const int top = static_cast<int>(std::lround(height - (m.ty + m.d * (local.y + local.h))));
    const int bottom = static_cast<int>(std::lround(height - (m.ty + m.d * local.y)));
    return SDL_Rect{left, top, right - left, bottom - top};
}

bool SceneRenderer::ListUprightRoundedRect(const Image& image, const Affine& m, Rect local, SDL_Color tint) {
    const std::optional<SDL_Rect> pixels = UprightPixels(m, local);
    if (!pixels) return false;
    const int left = pixels->x, top = pixels->y, w = pixels->w, h = pixels->h;
    const int right = left + w, bottom = top + h;
    if (w <= 0 || h <= 0) return true;
    const int r = std::clamp(static_cast<int>(std::lround(image.CornerRadius * std::min(m.a, m.d))), 0, std::min(w, h) / 2);
    const std::size_t first = items.size();
    if (r > 0) {
        TextureRef disc = shapes.RoundedRect(2 * r, 2 * r, static_cast<float>(r), 0, tint);
        if (!disc) return false;
        AddPixels({left, top, r, r}, tint, disc, {0, 0, r, r});
        AddPixels({right - r, top, r, r}, tint, disc, {r, 0, r, r});
        AddPixels({left, bottom - r, r, r}, tint, disc, {0, r, r, r});
        AddPixels({right - r, bottom - r, r, r}, tint, disc, {r, r, r, r});
    }
    AddPixels({left + r, top, w - 2 * r, h}, tint, {}, {});
    AddPixels({left, top + r, r, h - 2 * r}, tint, {}, {});
    AddPixels({right - r, top + r, r, h - 2 * r}, tint, {}, {});
    for (std::size_t i = first; i < items.size(); ++i) {
        items[i].Solid = *pixels;
        items[i].SolidRadius = r;
    }
    return true;
}

// A see-through rectangle over one opaque colour is drawn as the opaque colour the two make
// together: blending costs the software renderer several times what a fill does, and the board's
// frame, its 25 plates and the tool bar are all see-through over plain backgrounds. Rounded
// corners blend over that same colour, so their edges come out as before.
bool SceneRenderer::ListOverOneColour(const Image& image, const Affine& m, Rect local, SDL_Color tint) {
    const std::optional<SDL_Rect> pixels = UprightPixels(m, local);
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) return false;
    const std::optional<SDL_Color> under = OpaqueUnder(*pixels);
    if (!under) return false;
    auto over = [a = tint.a](Uint8 top, Uint8 below) {
        return static_cast<Uint8>((top * a + below * (255 - a) + 127) / 255);
    };
    const SDL_Color both{over(tint.r, under->r), over(tint.g, under->g), over(tint.b, under->b), 255};
    return ListUprightRoundedRect(image, m, local, both);
}

std::optional<SDL_Color> SceneRenderer::OpaqueUnder(const SDL_Rect& area) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->What == Item::Kind::Geometry) return std::nullopt; // particles: not worth looking into
        float x0 = it->Quad[0].x, x1 = x0, y0 = it->Quad[0].y, y1 = y0;
        for (const SDL_FPoint& q : it->Quad)
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        // A pixel more all round: what filtering or rounding may touch.
        const SDL_Rect reach{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                             static_cast<int>(std::ceil(x1) - std::floor(x0)) + 2,
                             static_cast<int>(std::ceil(y1) - std::floor(y0)) + 2};
        if (!SDL_HasIntersection(&reach, &area)) continue;
        // The topmost thing there decides: a piece of an opaque shape that holds all of the area
        // (clear of its rounded corners) shows its colour everywhere in it.
        const SDL_Rect& s = it->Solid;
        if (s.w <= 0 || area.x < s.x || area.y < s.y || area.x + area.w > s.x + s.w || area.y + area.h > s.y + s.h)
            return std::nullopt;
        const float r = static_cast<float>(it->SolidRadius);
        auto clear = [r](float cx, float cy, float px, float py, bool left, bool up) {
            if ((left ? px >= cx : px <= cx) || (up ? py >= cy : py <= cy)) return true; // not in that corner
            return std::hypot(px - cx, py - cy) <= r - 1;
        };
        const float l = static_cast<float>(s.x) + r, t = static_cast<float>(s.y) + r;
        const float rr = static_cast<float>(s.x + s.w) - r, b = static_cast<float>(s.y + s.h) - r;
        const float ax0 = static_cast<float>(area.x), ay0 = static_cast<float>(area.y);
        const float ax1 = static_cast<float>(area.x + area.w), ay1 = static_cast<float>(area.y + area.h);
        if (r > 0 && !(clear(l, t, ax0, ay0, true, true) && clear(rr, t, ax1, ay0, false, true) &&
                       clear(l, b, ax0, ay1, true, false) && clear(rr, b, ax1, ay1, false, false)))
            return std::nullopt;
        return it->Tint;
    }
    return std::nullopt;
}

void SceneRenderer::AddPixels(SDL_Rect t, SDL_Color tint, TextureRef texture, SDL_Rect source) {
    if (t.w <= 0 || t.h <= 0 || t.x >= width || t.y >= height || t.x + t.w <= 0 || t.y + t.h <= 0) return;
    Item item;
    item.What = texture ? Item::Kind::Texture : Item::Kind::Fill;
    item.Tint = tint;
    item.Texture = texture;
    item.Source = source;
    const float x0 = static_cast<float>(t.x), y0 = static_cast<float>(t.y);
    const float x1 = static_cast<float>(t.x + t.w), y1 = static_cast<float>(t.y + t.h);
    item.Quad[0] = {x0, y0};
    item.Quad[1] = {x1, y0};
    item.Quad[2] = {x1, y1};
    item.Quad[3] = {x0, y1};
    items.push_back(item);
}

void SceneRenderer::ListLabel(const Label& label, const Affine& toScreen, Rect local) {
    const SDL_Color tint = ToSdl(label.Tint);
    if (label.Text.empty() || preparing) return; // (PrepareScene made the labels before)
    // Not to be seen this frame (see-through, shrunk to nothing, far outside the screen): made
    // ready ahead, a step a frame, for when it shows (a panel about to grow in, a fade).
    if (tint.a == 0 || !MaySee(toScreen, local, label.FontSize)) {
        labels.Prepare(label, local.w, local.h);
        return;
    }
    const LabelTextures::Drawn* drawn = labels.Get(label, local.w, local.h);
    labels.PrepareUpcoming(label, local.w, local.h);
    if (!drawn) return;
    // The texture's top-left corner lies drawn->X right of and drawn->Y below the top-left corner.
    const float w = static_cast<float>(drawn->Texture.Width), h = static_cast<float>(drawn->Texture.Height);
    Rect area{drawn->X, local.h - drawn->Y - h, w, h};
    if (!drawn->Pieces.empty() && ListPieces(*drawn, toScreen, area, tint)) return;
    AddQuad(Item::Kind::Texture, toScreen, area, tint, drawn->Texture);
}

// A text drawn again frame after frame (a running clock), copied upright at its own size: its
// texture's columns go as items of their own, each with the stamp of its own pixels, so a frame
// draws again only the digits that changed. SDL's software renderer places a copy at whole
// pixels (the fractions cut off), and so do the pieces, each where the whole copy puts those
// columns: the same pixels. Anywhere else (turned, scaled, partly off the target's top or left)
// the texture goes whole.
bool SceneRenderer::ListPieces(const LabelTextures::Drawn& drawn, const Affine& m, Rect a, SDL_Color tint) {
    if (!software) return false;
    const Vec2 tl = m.Apply({a.x, a.y + a.h}), tr = m.Apply({a.x + a.w, a.y + a.h}), bl = m.Apply({a.x, a.y});
    const float x = tl.x, y = static_cast<float>(height) - tl.y;
    const float ux = tr.x - tl.x, uy = tl.y - tr.y, vx = bl.x - tl.x, vy = tl.y - bl.y;
    const TextureRef& texture = drawn.Texture;
    const auto within = [](float v, float limit) { return std::isfinite(v) && v >= 0 && v < limit; };
    if (!within(x, static_cast<float>(width)) || !within(y, static_cast<float>(height)) || !within(ux, 1e6f) ||
        !within(vy, 1e6f) || !(std::fabs(uy) < 1e-3f && std::fabs(vx) < 1e-3f) ||
        static_cast<int>(ux) != texture.Width || static_cast<int>(vy) != texture.Height)
        return false;
    const std::size_t count = static_cast<std::size_t>((texture.Width + LabelTextures::PieceWidth - 1) / LabelTextures::PieceWidth);
    if (drawn.Pieces.size() != count) return false;
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    for (std::size_t k = 0; k < count; ++k) {
        const int from = static_cast<int>(k) * LabelTextures::PieceWidth;
        const int w = std::min(LabelTextures::PieceWidth, texture.Width - from);
        TextureRef piece = texture;
        piece.Stamp = drawn.Pieces[k];
        AddPixels({left + from, top, w, texture.Height}, tint, piece, {from, 0, w, texture.Height});
    }
    return true;
}

// Whether any of a label's text may land on the target: its rectangle, widened all round by its
// own size and twice its font size (text that overflows its box), must reach the target and not
// be shrunk to nothing.
bool SceneRenderer::MaySee(const Affine& toScreen, Rect local, float fontSize) const {
    if (AxisScale(toScreen, true) * local.w < 0.01f || AxisScale(toScreen, false) * local.h < 0.01f) return false;
    const float margin = std::max(local.w, local.h) + 2 * std::max(0.0f, fontSize);
    const Vec2 corners[4] = {{local.x - margin, local.y - margin},
                             {local.x + local.w + margin, local.y - margin},
                             {local.x + local.w + margin, local.y + local.h + margin},
                             {local.x - margin, local.y + local.h + margin}};
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) {
        const Vec2 p = toScreen.Apply(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return std::isfinite(x0) && std::isfinite(y0) && x1 > 0 && y1 > 0 && x0 < static_cast<float>(width) &&
           y0 < static_cast<float>(height);
}

void SceneRenderer::ListParticles(const ParticleBurst& burst, Vec2 origin) {
    // White, so each particle's own colour (per vertex) shows.
    const SDL_Color white{255, 255, 255, 255};
    TextureRef texture = shapes.Sprite(burst.Template.Shape, 64, white);
    if (!texture) texture = shapes.Sprite(SpriteId::Circle, 64, white);
    Item item;
    item.What = Item::Kind::Geometry;
    item.Texture = texture;
    item.First = vertices.size();
    item.IndexFirst = indices.size();
    for (const ParticleBurst::Particle& p : burst.Particles()) {
        if (!p.Alive()) continue;
        const float half = p.DrawnSize() / 2;
        if (half <= 0.1f) continue;
        const float r = p.Rotation * Pi / 180.0f, cs = std::cos(r) * half, sn = std::sin(r) * half;
        const float cx = origin.x + p.Position.x, cy = static_cast<float>(height) - (origin.y + p.Position.y);
        SDL_Color c = ToSdl(p.Tint);
        c.a = static_cast<Uint8>(c.a * std::clamp(p.Fade(), 0.0f, 1.0f));
        const int base = static_cast<int>(vertices.size() - item.First);
        // Corners around the centre; y runs down on the target, so the turn reads counter-clockwise.
        const float ox[4] = {-cs + sn, cs + sn, cs - sn, -cs - sn};
        const float oy[4] = {-sn - cs, sn - cs, sn + cs, -sn + cs};
        const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) vertices.push_back({{cx + ox[k], cy + oy[k]}, c, {u[k], v[k]}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    item.Count = vertices.size() - item.First;
    item.IndexCount = indices.size() - item.IndexFirst;
    if (item.Count > 0) items.push_back(item);
}

// Whether a texture over `a` would touch no pixel. On SDL's software renderer an upright copy
// is placed at whole pixels with its size cut to whole pixels, so one under a pixel wide or high
// draws nothing; blended straight into the target, one that holds no pixel's centre draws
// nothing. (The corners are found as AddQuad finds them, so the test and the drawing agree.)
bool SceneRenderer::DrawsNothing(const Affine& m, Rect a) const {
    if (!software) return false;
    SDL_FPoint quad[4];
    const Vec2 corners[4] = {{a.x, a.y + a.h}, {a.x + a.w, a.y + a.h}, {a.x + a.w, a.y}, {a.x, a.y}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = m.Apply(corners[k]);
        quad[k] = {p.x, static_cast<float>(height) - p.y};
    }
    const SDL_FPoint u{quad[1].x - quad[0].x, quad[1].y - quad[0].y}, v{quad[3].x - quad[0].x, quad[3].y - quad[0].y};
    if (!(std::fabs(u.y) < 1e-3f && std::fabs(v.x) < 1e-3f && u.x > 0 && v.y > 0)) return false; // turned
    if (!direct) return static_cast<int>(u.x) == 0 || static_cast<int>(v.y) == 0;
    // (With a little to spare, so rounding in the blend's own arithmetic cannot disagree.)
    auto noCentre = [](float from, float to) { return std::ceil(from - 0.51f) > to - 0.49f; };
    return noCentre(quad[0].x, quad[1].x) || noCentre(quad[0].y, quad[3].y);
}

void SceneRenderer::AddQuad(Item::Kind kind, const Affine& m, Rect a, SDL_Color tint, TextureRef texture) {
    Item item;
    item.What = kind;
    item.Tint = tint;
    item.Texture = texture;
    const Vec2 corners[4] = {{a.x, a.y + a.h}, {a.x + a.w, a.y + a.h}, {a.x + a.w, a.y}, {a.x, a.y}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = m.Apply(corners[k]);
        item.Quad[k] = {p.x, static_cast<float>(height) - p.y};
    }
    // Nothing of it on the target: not worth a call.
    float x0 = item.Quad[0].x, x1 = x0, y0 = item.Quad[0].y, y1 = y0;
    for (const SDL_FPoint& q : item.Quad) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height || x1 - x0 < 0.01f || y1 - y0 < 0.01f) return;
    const bool upright = std::fabs(item.Quad[1].y - item.Quad[0].y) < 1e-3f && std::fabs(item.Quad[3].x - item.Quad[0].x) < 1e-3f;
    if (kind == Item::Kind::Fill && tint.a == 255 && upright) {
        // The pixels it surely covers, whichever way the renderer rounds.
        const int l = static_cast<int>(std::ceil(x0)), t = static_cast<int>(std::ceil(y0));
        item.Solid = {l, t, static_cast<int>(std::floor(x1)) - l, static_cast<int>(std::floor(y1)) - t};
    }
    items.push_back(item);
}

bool SceneRenderer::Run(const Item& item) {
    if (item.What == Item::Kind::Geometry) {
        SDL_RenderGeometry(renderer, item.Texture.Texture, vertices.data() + item.First, static_cast<int>(item.Count),
                           indices.data() + item.IndexFirst, static_cast<int>(item.IndexCount));
        return false;
    }
    const SDL_FPoint tl = item.Quad[0], tr = item.Quad[1], br = item.Quad[2], bl = item.Quad[3];
    const SDL_FPoint u{tr.x - tl.x, tr.y - tl.y}, v{bl.x - tl.x, bl.y - tl.y};
    const float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    const bool upright = std::fabs(u.y) < 1e-3f && std::fabs(v.x) < 1e-3f && u.x > 0 && v.y > 0;
    const bool square = std::fabs(u.x * v.x + u.y * v.y) <= 1e-4f * lu * lv;
    SDL_Texture* texture = item.Texture.Texture; // its colour is baked in
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer, item.Tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, item.Tint.r, item.Tint.g, item.Tint.b, item.Tint.a);
    }
    if (texture && direct && !item.Resting && item.Source.w <= 0 &&
        (!upright || static_cast<int>(u.x) != item.Texture.Width || static_cast<int>(v.y) != item.Texture.Height)) {
        // Turned or at another size, in motion: straight into the target's pixels, after what
        // the renderer still holds queued.
        SDL_Rect clip{0, 0, width, height};
        if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
        SDL_RenderFlush(renderer);
        if (BlendTransformed(direct, clip, texture, item.Quad)) return true;
    }
    if (upright) {
        const SDL_FRect dst{tl.x, tl.y, u.x, v.y};
        if (texture && software && item.Source.w <= 0) {
            // Shown at another size than it was made (growing in, pulsing): stretched once for
            // that size, then copied as it is. SDL's software renderer places a copy at whole
            // pixels, cutting the fractions off, and so does this. In motion it may be stretched
            // roughly (a grow-in shows a new size every frame); not where nothing was drawn
            // before, which knows nothing of what is at rest.
            const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
            const bool smooth = !rough || item.Resting || !haveLast;
            if ((w != item.Texture.Width || h != item.Texture.Height) && w > 0 && h > 0)
                if (SDL_Texture* copy = scaled.Get(item.Texture, w, h, smooth)) {
                    const SDL_Rect part{0, 0, w, h}, at{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
                    SDL_RenderCopy(renderer, copy, &part, &at);
                    return !smooth;
                }
        }
        if (!texture && item.Hidden.w > 0) {
            // Around what a later fill covers: up to four bands of the same pixels.
            const SDL_Rect all = SoftwareFill::Pixels(dst), h = item.Hidden;
            const SDL_Rect bands[4] = {{all.x, all.y, all.w, h.y - all.y},
                                       {all.x, h.y + h.h, all.w, all.y + all.h - h.y - h.h},
                                       {all.x, h.y, h.x - all.x, h.h},
                                       {h.x + h.w, h.y, all.x + all.w - h.x - h.w, h.h}};
            for (const SDL_Rect& band : bands) {
                if (band.w <= 0 || band.h <= 0) continue;
                const SDL_FRect f{static_cast<float>(band.x), static_cast<float>(band.y), static_cast<float>(band.w),
                                  static_cast<float>(band.h)};
                if (direct) FillDirect(f, item.Tint);
                else SoftwareFill::Fill(renderer, f);
            }
            return false;
        }
        if (texture) SDL_RenderCopyF(renderer, texture, item.Source.w > 0 ? &item.Source : nullptr, &dst);
        else if (direct && item.Tint.a == 255) FillDirect(dst, item.Tint);
        else if (software && item.Tint.a == 255) SoftwareFill::Fill(renderer, dst);
        else SDL_RenderFillRectF(renderer, &dst);
        return false;
    }
    if (texture && square) {
        // A turned rectangle, mirrored when its sides are the wrong way round.
        const bool mirrored = u.x * v.y - u.y * v.x < 0;
        const float angle = mirrored ? std::atan2(-u.y, -u.x) : std::atan2(u.y, u.x);
        const SDL_FPoint centre{(tl.x + br.x) / 2, (tl.y + br.y) / 2};
        const SDL_FRect dst{centre.x - lu / 2, centre.y - lv / 2, lu, lv};
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle * 180.0 / Pi, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return false;
    }
    const SDL_Color c = texture ? SDL_Color{255, 255, 255, 255} : item.Tint;
    SDL_Vertex quad[4] = {{tl, c, {0, 0}}, {tr, c, {1, 0}}, {br, c, {1, 1}}, {bl, c, {0, 1}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    if (!texture) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, quad, 4, order, 6);
    return false;
}

// An opaque fill straight into the target's pixels, after what the renderer still holds queued:
// the pixels SDL's fill would give them.
void SceneRenderer::FillDirect(const SDL_FRect& rect, SDL_Color colour) {
    SDL_Rect clip{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderFlush(renderer);
    if (!FillOpaque(direct, clip, SoftwareFill::Pixels(rect), colour))
        SoftwareFill::Fill(renderer, rect);
}

std::optional<SDL_Rect> SceneRenderer::OpaquePixels(const Item& item) const {
    if (!software || item.What != Item::Kind::Fill || item.Texture.Texture || item.Tint.a != 255) return std::nullopt;
    const SDL_FPoint tl = item.Quad[0], tr = item.Quad[1], bl = item.Quad[3];
    const SDL_FPoint u{tr.x - tl.x, tr.y - tl.y}, v{bl.x - tl.x, bl.y - tl.y};
    // Run's test for an upright fill, which it paints as SoftwareFill::Pixels of this rectangle.
    if (!(std::fabs(u.y) < 1e-3f && std::fabs(v.x) < 1e-3f && u.x > 0 && v.y > 0)) return std::nullopt;
    return SoftwareFill::Pixels({tl.x, tl.y, u.x, v.y});
}

// Each pixel of the target ends as the last opaque fill over it leaves it, with whatever is
// blended after; so what a later opaque fill covers need not be painted by an earlier one, in
// the whole frame or any region of it (both are clipped alike). Only large fills are looked at.
void SceneRenderer::FindHidden() {
    constexpr long long Large = 256 * 256;
    std::vector<std::pair<std::size_t, SDL_Rect>> large;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (const std::optional<SDL_Rect> pixels = OpaquePixels(items[i]);
            pixels && static_cast<long long>(pixels->w) * pixels->h >= Large)
            large.emplace_back(i, *pixels);
    for (std::size_t a = 0; a < large.size(); ++a) {
        SDL_Rect best{0, 0, 0, 0};
        long long bestArea = 0;
        for (std::size_t b = a + 1; b < large.size(); ++b) {
            SDL_Rect both;
            if (!SDL_IntersectRect(&large[a].second, &large[b].second, &both)) continue;
            const long long area = static_cast<long long>(both.w) * both.h;
            if (area > bestArea) best = both, bestArea = area;
        }
        items[large[a].first].Hidden = best;
    }
}

// An opaque upright fill over the whole target (a scene's background) makes clearing it first
// wasted work: a full-screen fill is a fair share of a software frame.
bool SceneRenderer::CoversTarget(const Item* item) const {
    if (!item || item->What != Item::Kind::Fill || item->Tint.a != 255) return false;
    const SDL_FPoint tl = item->Quad[0], br = item->Quad[2];
    return std::fabs(item->Quad[1].y - tl.y) < 1e-3f && std::fabs(item->Quad[3].x - tl.x) < 1e-3f && tl.x <= 0 &&
           tl.y <= 0 && br.x >= static_cast<float>(width) && br.y >= static_cast<float>(height);
}

// The item's reach on the target (a little wider, for filtering and rounding) and its hash.
void SceneRenderer::Seal(Item& item) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto take = [&](SDL_FPoint p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    std::uint64_t h = 1469598103934665603ull;
    Mix(h, &item.What, sizeof item.What);
    Mix(h, &item.Tint, sizeof item.Tint);
    Mix(h, &item.Texture.Stamp, sizeof item.Texture.Stamp);
    if (item.What == Item::Kind::Geometry) {
        for (std::size_t k = item.First; k < item.First + item.Count; ++k) take(vertices[k].position);
        Mix(h, vertices.data() + item.First, item.Count * sizeof(SDL_Vertex));
        Mix(h, indices.data() + item.IndexFirst, item.IndexCount * sizeof(int));
    } else {
        for (const SDL_FPoint& q : item.Quad) take(q);
        Mix(h, item.Quad, sizeof item.Quad);
        Mix(h, &item.Source, sizeof item.Source);
    }
    const SDL_Rect reach{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                         static_cast<int>(std::ceil(x1) - std::floor(x0)) + 4,
                         static_cast<int>(std::ceil(y1) - std::floor(y0)) + 4};
    const SDL_Rect target{0, 0, width, height};
    if (!SDL_IntersectRect(&reach, &target, &item.Bounds)) item.Bounds = {0, 0, 0, 0};
    item.Hash = h;
}

} // namespace engine::draw

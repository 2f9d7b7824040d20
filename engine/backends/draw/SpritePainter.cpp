// The icons are built from a few distance functions (circles, rings, boxes, capsules, polygons)
// joined by union and cut. Coordinates run 0..1 in both directions with y up, like the screen.
#include "engine/backends/draw/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace engine::draw {

namespace {

// Paints icons and rounded rectangles as masks of 8-bit coverage, computed from signed distances.
// Each icon function combines primitives and returns a distance in icon units, negative inside;
// ShapeOf picks the function for an id. Paint samples it at pixel centres, multiplies by the size
// to get pixels, and Coverage turns that into alpha. PaintEachPixel does so for every pixel, while
// Paint settles whole blocks with one sample where it can. RoundedRect uses the same Box and
// Coverage but works in pixels from the start.
struct P {
    float x, y;
};

constexpr float Pi = 3.14159265358979f;

P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }
// Turns the point clockwise about c (y is up): (0, 1) about the origin by 90 degrees becomes (1,
// 0). A shape sampled at the turned point therefore appears turned counter-clockwise.
P Rotate(P p, P c, float degrees) {
    float r = degrees * Pi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    P d = Sub(p, c);
    return {c.x + cs * d.x + sn * d.y, c.y - sn * d.x + cs * d.y};
}
// Angles run counter-clockwise from the right, so 90 degrees is straight up.
P Polar(P c, float radius, float degrees) {
    float r = degrees * Pi / 180.0f;
    return {c.x + radius * std::cos(r), c.y + radius * std::sin(r)};
}

// Signed distances: negative inside.
float Circle(P p, P c, float r) { return Len(Sub(p, c)) - r; }
// `r` is the middle of the stroke: radius 0.42 and thickness 0.08 cover 0.38 to 0.46.
float Ring(P p, P c, float r, float thick) { return std::fabs(Len(Sub(p, c)) - r) - thick / 2; }
// `half` is the full half size, rounding included: the box is shrunk by `round` and the distance
// then grown by it, so rounding only takes away corners.
float Box(P p, P c, P half, float round = 0) {
    P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Len(outside) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// Box from its corners (x0, y0) - (x1, y1).
float Span(P p, float x0, float y0, float x1, float y1, float round = 0) {
    return Box(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, round);
}
// `thick` is the whole width, and the round ends reach half of it past a and b. The two points
// must differ, since their squared distance is a divisor.
float Capsule(P p, P a, P b, float thick) {
    P pa = Sub(p, a), ba = Sub(b, a);
    // The nearest place along the segment, as a share of its length; the clamp holds it at an end
    // for points beyond.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - thick / 2;
}
// The distance is the smallest to any edge, kept squared until the end. The sign starts outside
// and flips at each edge that a horizontal ray from p crosses, so either winding order works.
// Neighbouring vertices must differ, as an edge's squared length is a divisor.
template <std::size_t N>
float Polygon(P p, const std::array<P, N>& v) {
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        P e = Sub(v[j], v[i]), w = Sub(p, v[i]);
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        // One end is tested with >= and the other with <, so a ray through a shared vertex does
        // not count it twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) { return std::min(a, b); }
// Negating b turns it inside out, so what remains is inside a and outside b.
float Cut(float a, float b) { return std::max(a, -b); }
float Both(float a, float b) { return std::max(a, b); }
// A wedge from the centre between two angles (counter-clockwise from `from` to `to`).
float Wedge(P p, P c, float from, float to) {
    // The extra corner halfway pushes the far side outwards. With a radius of 2 that side lies
    // well beyond the unit square for the angles used here, so only the two straight sides show.
    float mid = (from + to) / 2;
    std::array<P, 4> v{c, Polar(c, 2.0f, from), Polar(c, 2.0f, mid), Polar(c, 2.0f, to)};
    return Polygon(p, v);
}

float Focus(P p) { // an eye: almond outline and pupil
    // The circles overlap between y 0.30 and 0.70, which gives the almond its height.
    float almond = Both(Circle(p, {0.5f, 0.08f}, 0.62f), Circle(p, {0.5f, 0.92f}, 0.62f));
    // Turns the filled shape into a stroke lying wholly inside its edge: negative where `almond`
    // is between -0.08 and 0.
    float outline = std::fabs(almond + 0.04f) - 0.04f;
    return Union(outline, Circle(p, {0.5f, 0.5f}, 0.14f));
}
float Lens(P p) {
    return Union(Ring(p, {0.42f, 0.58f}, 0.26f, 0.09f), Capsule(p, {0.62f, 0.38f}, {0.86f, 0.14f}, 0.13f));
}
float WrongTaps(P p) { // a cross in a ring
    float cross = Union(Capsule(p, {0.33f, 0.33f}, {0.67f, 0.67f}, 0.11f),
                        Capsule(p, {0.33f, 0.67f}, {0.67f, 0.33f}, 0.11f));
    return Union(Ring(p, {0.5f, 0.5f}, 0.42f, 0.08f), cross);
}
float PauseBars(P p) {
    return Union(Span(p, 0.25f, 0.18f, 0.42f, 0.82f, 0.04f), Span(p, 0.58f, 0.18f, 0.75f, 0.82f, 0.04f));
}
float Timer(P p) { // a stopwatch
    P c{0.5f, 0.44f};
    float d = Ring(p, c, 0.34f, 0.08f);
    d = Union(d, Capsule(p, c, {0.5f, 0.66f}, 0.07f));
    d = Union(d, Capsule(p, c, {0.64f, 0.44f}, 0.07f));
    d = Union(d, Span(p, 0.41f, 0.82f, 0.59f, 0.92f, 0.02f));
    d = Union(d, Span(p, 0.47f, 0.76f, 0.53f, 0.84f));
    return Union(d, Capsule(p, {0.78f, 0.74f}, {0.84f, 0.80f}, 0.07f));
}
float Target(P p) {
    P c{0.5f, 0.5f};
    return Union(Union(Ring(p, c, 0.41f, 0.08f), Ring(p, c, 0.24f, 0.08f)), Circle(p, c, 0.09f));
}
float Play(P p) {
    std::array<P, 3> v{P{0.32f, 0.2f}, P{0.32f, 0.8f}, P{0.8f, 0.5f}};
    // Subtracting a constant grows the triangle by 0.04 all round and rounds its corners.
    return Polygon(p, v) - 0.04f;
}
float Back(P p) {
    float d = Capsule(p, {0.24f, 0.5f}, {0.8f, 0.5f}, 0.12f);
    d = Union(d, Capsule(p, {0.22f, 0.5f}, {0.48f, 0.76f}, 0.12f));
    return Union(d, Capsule(p, {0.22f, 0.5f}, {0.48f, 0.24f}, 0.12f));
}
float Share(P p) {
    P a{0.72f, 0.8f}, b{0.28f, 0.5f}, c{0.72f, 0.2f};
    float d = Union(Capsule(p, a, b, 0.06f), Capsule(p, b, c, 0.06f));
    return Union(d, Union(Circle(p, a, 0.12f), Union(Circle(p, b, 0.12f), Circle(p, c, 0.12f))));
}
float Gear(P p) {
    P c{0.5f, 0.5f};
    float d = Circle(p, c, 0.3f);
    for (int k = 0; k < 8; ++k) {
        // The sample point is turned instead of the tooth, so one upright box serves all eight at
        // 45-degree steps. It starts at y 0.68, inside the disc that reaches 0.8, which leaves no
        // gap.
        P q = Rotate(p, c, k * 45.0f);
        d = Union(d, Span(q, 0.43f, 0.68f, 0.57f, 0.9f, 0.02f));
    }
    return Cut(d, Circle(p, c, 0.13f));
}
float Star(P p) {
    std::array<P, 10> v{};
    P c{0.5f, 0.47f};
    // Tips and notches alternate every 36 degrees, starting with a tip at 90, straight up.
    for (int k = 0; k < 10; ++k) v[k] = Polar(c, k % 2 == 0 ? 0.47f : 0.19f, 90.0f + k * 36.0f);
    return Polygon(p, v);
}
float CircleIcon(P p) { return Circle(p, {0.5f, 0.5f}, 0.44f); }
float Home(P p) {
    std::array<P, 3> roof{P{0.08f, 0.5f}, P{0.5f, 0.9f}, P{0.92f, 0.5f}};
    float d = Union(Polygon(p, roof), Span(p, 0.2f, 0.1f, 0.8f, 0.56f));
    // The door starts at 0.05, below the wall's foot at 0.1, so no thin line is left under it.
    return Cut(d, Span(p, 0.41f, 0.05f, 0.59f, 0.36f));
}
float Restart(P p) { // an open ring with an arrow head at one end
    P c{0.5f, 0.47f};
    const float r = 0.3f, gapFrom = 60, gapTo = 115;
    float d = Cut(Ring(p, c, r, 0.1f), Wedge(p, c, gapFrom, gapTo));
    P end = Polar(c, r, gapFrom);
    float rad = gapFrom * Pi / 180.0f;
    // The direction of growing angle at the ring's cut end, so the arrow head points into the gap.
    P tangent{-std::sin(rad), std::cos(rad)};
    std::array<P, 3> head{Polar(c, r - 0.14f, gapFrom), Polar(c, r + 0.14f, gapFrom),
                          P{end.x + tangent.x * 0.18f, end.y + tangent.y * 0.18f}};
    return Union(d, Polygon(p, head));
}
float Exit(P p) { // the power symbol
    P c{0.5f, 0.45f};
    // The gap is centred on 90 degrees, where the stem goes.
    float d = Cut(Ring(p, c, 0.32f, 0.09f), Wedge(p, c, 55, 125));
    return Union(d, Capsule(p, {0.5f, 0.48f}, {0.5f, 0.86f}, 0.09f));
}
float Trophy(P p) {
    // The second term is negative below y 0.64, so only the lower half of the circle is kept.
    float bowl = Both(Circle(p, {0.5f, 0.64f}, 0.26f), p.y - 0.64f);
    float d = Union(bowl, Span(p, 0.24f, 0.62f, 0.76f, 0.88f));
    d = Union(d, Ring(p, {0.22f, 0.7f}, 0.1f, 0.05f));
    d = Union(d, Ring(p, {0.78f, 0.7f}, 0.1f, 0.05f));
    d = Union(d, Span(p, 0.45f, 0.2f, 0.55f, 0.42f));
    return Union(d, Span(p, 0.3f, 0.1f, 0.7f, 0.21f, 0.03f));
}
float Sound(P p) {
    std::array<P, 4> cone{P{0.3f, 0.38f}, P{0.5f, 0.2f}, P{0.5f, 0.8f}, P{0.3f, 0.62f}};
    float d = Union(Span(p, 0.12f, 0.38f, 0.31f, 0.62f), Polygon(p, cone));
    float waves = Union(Ring(p, {0.5f, 0.5f}, 0.18f, 0.06f), Ring(p, {0.5f, 0.5f}, 0.32f, 0.06f));
    // Keeps just the quarter of both rings that faces right, away from the cone.
    return Union(d, Both(waves, Wedge(p, {0.5f, 0.5f}, -45, 45)));
}
float Vibration(P p) {
    float phone = std::fabs(Span(p, 0.34f, 0.14f, 0.66f, 0.86f, 0.06f) + 0.03f) - 0.03f;
    float d = Union(phone, Span(p, 0.45f, 0.2f, 0.55f, 0.23f, 0.015f));
    // The zigzag is drawn once per side with dx mirrored, so its outer points face away from the
    // phone.
    for (float side : {0.0f, 1.0f}) {
        float x = side == 0 ? 0.2f : 0.8f, dx = side == 0 ? -0.08f : 0.08f;
        d = Union(d, Capsule(p, {x, 0.32f}, {x + dx, 0.41f}, 0.05f));
        d = Union(d, Capsule(p, {x + dx, 0.41f}, {x, 0.5f}, 0.05f));
        d = Union(d, Capsule(p, {x, 0.5f}, {x + dx, 0.59f}, 0.05f));
        d = Union(d, Capsule(p, {x + dx, 0.59f}, {x, 0.68f}, 0.05f));
    }
    return d;
}
float Info(P p) {
    float d = Union(Ring(p, {0.5f, 0.5f}, 0.42f, 0.07f), Circle(p, {0.5f, 0.7f}, 0.06f));
    return Union(d, Span(p, 0.455f, 0.24f, 0.545f, 0.58f, 0.02f));
}
float Heart(P p) {
    std::array<P, 4> tip{P{0.14f, 0.6f}, P{0.5f, 0.12f}, P{0.86f, 0.6f}, P{0.5f, 0.66f}};
    return Union(Union(Circle(p, {0.32f, 0.64f}, 0.2f), Circle(p, {0.68f, 0.64f}, 0.2f)), Polygon(p, tip));
}
float Grid(P p) {
    // A distance larger than any real one, so the first Union takes its cell's value.
    float d = 1e9f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float x = 0.1f + i * 0.3f, y = 0.1f + j * 0.3f;
            d = Union(d, Span(p, x, y, x + 0.22f, y + 0.22f, 0.04f));
        }
    return d;
}

using Shape = float (*)(P);

// An icon needs a case here to be painted: for null both painters return an empty mask.
Shape ShapeOf(SpriteId id) {
    switch (id) {
    case SpriteId::Focus: return Focus;
    case SpriteId::Lens: return Lens;
    case SpriteId::WrongTaps: return WrongTaps;
    case SpriteId::Pause: return PauseBars;
    case SpriteId::Timer: return Timer;
    case SpriteId::Target: return Target;
    case SpriteId::Play: return Play;
    case SpriteId::Back: return Back;
    case SpriteId::Share: return Share;
    case SpriteId::Gear: return Gear;
    case SpriteId::Star: return Star;
    case SpriteId::Circle: return CircleIcon;
    case SpriteId::Home: return Home;
    case SpriteId::Restart: return Restart;
    case SpriteId::Exit: return Exit;
    case SpriteId::Trophy: return Trophy;
    case SpriteId::Sound: return Sound;
    case SpriteId::Vibration: return Vibration;
    case SpriteId::Info: return Info;
    case SpriteId::Heart: return Heart;
    case SpriteId::Grid: return Grid;
    default: return nullptr;
    }
}

// Half a pixel of distance either side of the edge is the antialiased band.
std::uint8_t Coverage(float distancePx) {
    // The edge itself (distance 0) gives 128; half a pixel inside gives 255 and half a pixel
    // outside 0.
    float c = std::clamp(0.5f - distancePx, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

} // namespace

CoverageMask SpritePainter::PaintEachPixel(SpriteId sprite, int size) {
    CoverageMask mask;
    Shape shape = ShapeOf(sprite);
    if (!shape || size <= 0) return mask;
    mask.Width = mask.Height = size;
    mask.Alpha.resize(static_cast<std::size_t>(size) * size);
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Mask rows run downwards and icon coordinates upwards, hence the flip: at size 4, row
            // 0 samples y 0.875.
            P p{(x + 0.5f) * inv, 1.0f - (y + 0.5f) * inv};
            mask.Alpha[static_cast<std::size_t>(y) * size + x] = Coverage(shape(p) * size);
        }
    return mask;
}

// Every shape is built of distances that change by at most a pixel per pixel moved (circles,
// rings, boxes, capsules, polygons, their unions and cuts, turned), so one distance at a block's
// centre tells when all of the block lies more than the antialiased band inside or outside: then
// the whole block is full or empty, as each pixel's own distance would make it, and only the
// blocks the edge runs through are looked at pixel by pixel.
CoverageMask SpritePainter::Paint(SpriteId sprite, int size) {
    CoverageMask mask;
    Shape shape = ShapeOf(sprite);
    if (!shape || size <= 0) return mask;
    mask.Width = mask.Height = size;
    mask.Alpha.resize(static_cast<std::size_t>(size) * size);
    const float inv = 1.0f / static_cast<float>(size);
    constexpr int Block = 8;
    for (int by = 0; by < size; by += Block)
        for (int bx = 0; bx < size; bx += Block) {
            // The last blocks may be smaller: at size 20 the third starts at 16 and is 4 wide.
            const int w = std::min(Block, size - bx), h = std::min(Block, size - by);
            // The farthest pixel centre from the block's centre, plus the band and some to spare.
            const float reach = 0.5f * std::hypot(static_cast<float>(w - 1), static_cast<float>(h - 1)) + 0.5f + 0.05f;
            const P centre{(bx + w * 0.5f) * inv, 1.0f - (by + h * 0.5f) * inv};
            const float d = shape(centre) * size;
            // For a full block the reach is about 5.5: 4.95 to the corner pixels' centres plus
            // 0.55. At that distance each pixel is still at least 0.55 from the edge, past the
            // half pixel where Coverage changes. An icon function whose distance changed faster
            // than the point moves would break this.
            if (d >= reach || d <= -reach) {
                const std::uint8_t all = d > 0 ? 0 : 255;
                for (int y = by; y < by + h; ++y)
                    std::fill_n(mask.Alpha.begin() + static_cast<std::ptrdiff_t>(y) * size + bx, w, all);
                continue;
            }
            for (int y = by; y < by + h; ++y)
                for (int x = bx; x < bx + w; ++x) {
                    P p{(x + 0.5f) * inv, 1.0f - (y + 0.5f) * inv};
                    mask.Alpha[static_cast<std::size_t>(y) * size + x] = Coverage(shape(p) * size);
                }
        }
    return mask;
}

CoverageMask SpritePainter::RoundedRect(int width, int height, float radius, float outline) {
    CoverageMask mask;
    if (width <= 0 || height <= 0) return mask;
    mask.Width = width;
    mask.Height = height;
    // Starts fully opaque, so the inner pixels of a shape without a frame need no write.
    mask.Alpha.assign(static_cast<std::size_t>(width) * height, 255);
    const float r = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    const float frame = std::max(0.0f, outline);
    const P c{width / 2.0f, height / 2.0f}, half{width / 2.0f, height / 2.0f};
    // Only the corners and, for a frame, the band along the edges differ from full coverage.
    const float band = std::max(r, frame) + 1.0f;
    for (int y = 0; y < height; ++y) {
        // At 100 by 40 with radius 10 and no frame the band is 11, so rows 0 to 10 and 29 to 39
        // are edge rows.
        const bool edgeRow = y < band || y >= height - band;
        for (int x = 0; x < width; ++x) {
            const bool edgeCol = x < band || x >= width - band;
            if (!edgeRow && !edgeCol) {
                if (frame > 0) mask.Alpha[static_cast<std::size_t>(y) * width + x] = 0;
                continue;
            }
            P p{x + 0.5f, y + 0.5f};
            float d = Box(p, c, half, r);
            // Keeps what lies between the edge and `frame` pixels inside it. With a frame of 2, a
            // pixel at -1.5 gives -0.5 and is full, while one at -2.5 gives 0.5 and is empty.
            if (frame > 0) d = Cut(d, d + frame);
            mask.Alpha[static_cast<std::size_t>(y) * width + x] = Coverage(d);
        }
    }
    return mask;
}

} // namespace engine::draw

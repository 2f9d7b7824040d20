#include "engine/backends/draw/TransformedBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::draw {

namespace {

// Texel positions in fixed point, this many bits of a texel.
constexpr int Fraction = 24;

// Four pixels at a time with the compiler's vectors: WebAssembly's SIMD in the browser, SSE on
// the desktop (where the tests run the very same code).
using Four = std::uint32_t __attribute__((vector_size(16)));

Four Load(const std::uint32_t* p) {
    Four v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(std::uint32_t* p, Four v) { std::memcpy(p, &v, sizeof v); }

// dst + (src - dst) * alpha / 256, red and blue side by side, then green, computed as SDL's own
// blend of these formats computes it (so edges match its copies); a texel of full alpha
// replaces the colour, one of none leaves it (the formula gives the target back). The target's
// top byte is kept.
std::uint32_t Blend(std::uint32_t d, std::uint32_t c) {
    const std::uint32_t a = c >> 24;
    if (a == 255) return (d & 0xff000000u) | (c & 0x00ffffffu);
    const std::uint32_t rb = ((d & 0xff00ffu) + (((c & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
    const std::uint32_t g = ((d & 0xff00u) + (((c & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    return (d & 0xff000000u) | rb | g;
}

Four Blend(Four d, Four c) {
    const Four a = c >> 24;
    const Four rb = ((d & 0xff00ffu) + (((c & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
    const Four g = ((d & 0xff00u) + (((c & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    const Four mixed = (d & 0xff000000u) | rb | g;
    const Four replaced = (d & 0xff000000u) | (c & 0x00ffffffu);
    const Four full = reinterpret_cast<Four>(a == 255u); // all ones where the texel is opaque
    return (full & replaced) | (~full & mixed);
}

// Four texels blended onto four pixels. Where all four are clear (most of a text's texture) the
// pixels stay as they are, and where all four are opaque they are replaced: the blend would give
// the same, at a fraction of the work.
void BlendFour(std::uint32_t* at, Four c) {
    const std::uint32_t any = (c[0] | c[1] | c[2] | c[3]) >> 24, all = (c[0] & c[1] & c[2] & c[3]) >> 24;
    if (any == 0) return;
    const Four d = Load(at);
    if (all == 255) Store(at, (d & 0xff000000u) | (c & 0x00ffffffu));
    else Store(at, Blend(d, c));
}

// Pixels `row[0..n)` blended with the texels `line[column[k]]`, a row of an upright picture.
void BlendRowFour(std::uint32_t* row, const std::uint32_t* line, const std::int32_t* column, int n) {
    int k = 0;
    for (; k + 4 <= n; k += 4) BlendFour(row + k, Four{line[column[k]], line[column[k + 1]], line[column[k + 2]], line[column[k + 3]]});
    for (; k < n; ++k) row[k] = Blend(row[k], line[column[k]]);
}

// Pixels `row[0..n)` blended with the texels at (u, v), stepping (dU, dV) a pixel: a row of a
// turned picture.
std::uint32_t TexelAt(const std::uint8_t* texels, int pitch, std::int64_t u, std::int64_t v) {
    return *reinterpret_cast<const std::uint32_t*>(texels + (v >> Fraction) * pitch + (u >> Fraction) * 4);
}

void BlendSpanFour(std::uint32_t* row, const std::uint8_t* texels, int pitch, std::int64_t u, std::int64_t v, std::int64_t dU,
                   std::int64_t dV, int n) {
    int k = 0;
    for (; k + 4 <= n; k += 4, u += 4 * dU, v += 4 * dV)
        BlendFour(row + k, Four{TexelAt(texels, pitch, u, v), TexelAt(texels, pitch, u + dU, v + dV),
                                TexelAt(texels, pitch, u + 2 * dU, v + 2 * dV), TexelAt(texels, pitch, u + 3 * dU, v + 3 * dV)});
    for (; k < n; ++k, u += dU, v += dV) row[k] = Blend(row[k], TexelAt(texels, pitch, u, v));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
// The same, eight pixels at a time, on a processor with AVX2 (most desktops since 2013): the
// same arithmetic in wider vectors, so the same pixels.
using Eight = std::uint32_t __attribute__((vector_size(32)));

// Blend on eight pixels at once; written out where it is used, since a vector this wide passed
// to a function compiled without AVX2 would be passed another way.
#define QUORREL_BLEND_EIGHT(at, c)                                                                     \
    do {                                                                                               \
        if (((c[0] | c[1] | c[2] | c[3] | c[4] | c[5] | c[6] | c[7]) >> 24) == 0) break; /* all clear */ \
        Eight d;                                                                                       \
        std::memcpy(&d, at, sizeof d);                                                                 \
        const Eight a = c >> 24;                                                                       \
        const Eight rb = ((d & 0xff00ffu) + (((c & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu; \
        const Eight g = ((d & 0xff00u) + (((c & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;        \
        const Eight mixed = (d & 0xff000000u) | rb | g;                                                \
        const Eight replaced = (d & 0xff000000u) | (c & 0x00ffffffu);                                  \
        const Eight full = reinterpret_cast<Eight>(a == 255u);                                         \
        d = (full & replaced) | (~full & mixed);                                                       \
        std::memcpy(at, &d, sizeof d);                                                                 \
    } while (false)

__attribute__((target("avx2"))) void BlendRowEight(std::uint32_t* row, const std::uint32_t* line, const std::int32_t* column, int n) {
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const Eight c{line[column[k]],     line[column[k + 1]], line[column[k + 2]], line[column[k + 3]],
                      line[column[k + 4]], line[column[k + 5]], line[column[k + 6]], line[column[k + 7]]};
        QUORREL_BLEND_EIGHT(row + k, c);
    }
    for (; k < n; ++k) row[k] = Blend(row[k], line[column[k]]);
}

__attribute__((target("avx2"))) void BlendSpanEight(std::uint32_t* row, const std::uint8_t* texels, int pitch, std::int64_t u,
                                                    std::int64_t v, std::int64_t dU, std::int64_t dV, int n) {
    int k = 0;
    for (; k + 8 <= n; k += 8, u += 8 * dU, v += 8 * dV) {
        Eight c;
        for (int j = 0; j < 8; ++j) c[j] = TexelAt(texels, pitch, u + j * dU, v + j * dV);
        QUORREL_BLEND_EIGHT(row + k, c);
    }
    for (; k < n; ++k, u += dU, v += dV) row[k] = Blend(row[k], TexelAt(texels, pitch, u, v));
}
#undef QUORREL_BLEND_EIGHT

bool wideBlends = true;

bool HasEight() {
    static const bool eight = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return eight && wideBlends;
}

void BlendRow(std::uint32_t* row, const std::uint32_t* line, const std::int32_t* column, int n) {
    (HasEight() ? BlendRowEight : BlendRowFour)(row, line, column, n);
}
void BlendSpan(std::uint32_t* row, const std::uint8_t* texels, int pitch, std::int64_t u, std::int64_t v, std::int64_t dU,
               std::int64_t dV, int n) {
    (HasEight() ? BlendSpanEight : BlendSpanFour)(row, texels, pitch, u, v, dU, dV, n);
}
#else
bool wideBlends = false;

void BlendRow(std::uint32_t* row, const std::uint32_t* line, const std::int32_t* column, int n) { BlendRowFour(row, line, column, n); }
void BlendSpan(std::uint32_t* row, const std::uint8_t* texels, int pitch, std::int64_t u, std::int64_t v, std::int64_t dU,
               std::int64_t dV, int n) {
    BlendSpanFour(row, texels, pitch, u, v, dU, dV, n);
}
#endif

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); } // d > 0

// Narrows [lo, hi) to the whole x with 0 <= a + x d < limit.
void Within(std::int64_t a, std::int64_t d, std::int64_t limit, std::int64_t& lo, std::int64_t& hi) {
    if (d == 0) {
        if (a < 0 || a >= limit) hi = lo;
    } else if (d > 0) {
        lo = std::max(lo, -FloorDiv(a, d));                    // x >= ceil(-a / d)
        hi = std::min(hi, FloorDiv(limit - 1 - a, d) + 1);    // x <= floor((limit - 1 - a) / d)
    } else {
        lo = std::max(lo, FloorDiv(a - limit, -d) + 1);       // x > (a - limit) / -d
        hi = std::min(hi, FloorDiv(a, -d) + 1);               // x <= a / -d
    }
}

} // namespace

void UseWideBlends(bool on) { wideBlends = on; }

bool BlendTransformed(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, const SDL_FPoint quad[4]) {
    if (!target || !texture || target->format->BytesPerPixel != 4 || target->format->Rmask != 0x00ff0000u ||
        target->format->Gmask != 0x0000ff00u || target->format->Bmask != 0x000000ffu)
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || tw <= 0 || th <= 0 || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
        return false;
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_GetTextureColorMod(texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(texture, &ma);
    if (mr != 255 || mg != 255 || mb != 255 || ma != 255) return false;

    const SDL_FPoint tl = quad[0], tr = quad[1], bl = quad[3];
    const double ux = tr.x - tl.x, uy = tr.y - tl.y, vx = bl.x - tl.x, vy = bl.y - tl.y;
    const double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-6) return true; // no area: nothing to draw
    // The pixels the quad may touch, within the clip and the target.
    float x0 = quad[0].x, x1 = x0, y0 = quad[0].y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, quad[k].x), x1 = std::max(x1, quad[k].x);
        y0 = std::min(y0, quad[k].y), y1 = std::max(y1, quad[k].y);
    }
    SDL_Rect area{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    area.w = static_cast<int>(std::ceil(x1)) - area.x;
    area.h = static_cast<int>(std::ceil(y1)) - area.y;
    SDL_Rect bounds{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &bounds, &area) || !SDL_IntersectRect(&area, &clip, &area)) return true;

    // A target pixel's centre p = tl + s u + t v with s, t in [0, 1) lies on the texture at
    // (s * width, t * height). In texels, in fixed point: U = Ux x + Uy y + U0, likewise V; along
    // a row both are whole numbers that change by a whole step, so the pixels of a row that fall
    // on the texture are found exactly, without a test per pixel.
    constexpr double One = 1 << Fraction;
    const double sx = vy / det, sy = -vx / det, txs = -uy / det, tys = ux / det;
    const double Ux = sx * tw * One, Uy = sy * tw * One, Vx = txs * th * One, Vy = tys * th * One;
    const double U0 = (0.5 - tl.x) * Ux + (0.5 - tl.y) * Uy, V0 = (0.5 - tl.x) * Vx + (0.5 - tl.y) * Vy;
    // Kept far from the ends of 64 bits over the whole area (a quad thinner than a hair may not
    // be): left to the caller.
    const double reach = std::fabs(U0) + std::fabs(V0) + (std::fabs(Ux) + std::fabs(Vx)) * (area.x + area.w + 1) +
                         (std::fabs(Uy) + std::fabs(Vy)) * (area.y + area.h + 1);
    if (!(reach < 1e17)) return false;
    const std::int64_t dU = std::llround(Ux), dV = std::llround(Vx);
    const std::int64_t width = static_cast<std::int64_t>(tw) << Fraction, height = static_cast<std::int64_t>(th) << Fraction;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    const auto* texels = static_cast<const std::uint8_t*>(pixels);
    const bool blend = mode == SDL_BLENDMODE_BLEND;
    auto texel = [&](std::int64_t u, std::int64_t v) {
        return *reinterpret_cast<const std::uint32_t*>(texels + (v >> Fraction) * pitch + (u >> Fraction) * 4);
    };
    std::vector<std::int32_t> columns(blend && dV == 0 ? static_cast<std::size_t>(area.w) : 0);
    bool haveColumns = false;
    std::int64_t columnsU = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::int64_t rowU = std::llround(U0 + Uy * y), rowV = std::llround(V0 + Vy * y);
        std::int64_t lo = area.x, hi = area.x + area.w;
        Within(rowU, dU, width, lo, hi);
        Within(rowV, dV, height, lo, hi);
        if (lo >= hi) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
        std::int64_t u = rowU + lo * dU, v = rowV + lo * dV;
        int x = static_cast<int>(lo);
        const int end = static_cast<int>(hi);
        if (!blend) {
            for (; x < end; ++x, u += dU, v += dV) row[x] = (row[x] & 0xff000000u) | (texel(u, v) & 0x00ffffffu);
            continue;
        }
        if (dV == 0) {
            // Upright (a grow-in, a pulse): one row of the texture for the whole row, and the
            // same texel columns in every row that starts where the last did (all of them, upright).
            const auto* line = reinterpret_cast<const std::uint32_t*>(texels + (v >> Fraction) * pitch);
            if (!haveColumns || rowU != columnsU) {
                for (int k = 0; k < area.w; ++k) {
                    const std::int64_t at = rowU + static_cast<std::int64_t>(area.x + k) * dU;
                    columns[static_cast<std::size_t>(k)] = at >= 0 && at < width ? static_cast<std::int32_t>(at >> Fraction) : 0;
                }
                haveColumns = true;
                columnsU = rowU;
            }
            BlendRow(row + x, line, columns.data() + (x - area.x), end - x);
            continue;
        }
        BlendSpan(row + x, texels, pitch, u, v, dU, dV, end - x);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(texture);
    return true;
}

bool FillOpaque(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect rect, SDL_Color colour) {
    if (!target || target->format->BytesPerPixel != 4) return false;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&rect, &bounds, &rect) || !SDL_IntersectRect(&rect, &clip, &rect)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const std::uint32_t c = SDL_MapRGBA(target->format, colour.r, colour.g, colour.b, 255);
    const Four four{c, c, c, c};
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch) + rect.x;
        int x = 0;
        for (; x + 4 <= rect.w; x += 4) Store(row + x, four);
        for (; x < rect.w; ++x) row[x] = c;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace engine::draw

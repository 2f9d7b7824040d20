// SDL's linear stretch, window pixel by window pixel: where each one samples the picture (in
// 16.16 fixed point from the first pixel's centre, held to the edges) and the weights it mixes
// with (7 bits), worked out once per size; each pixel mixed as SDL's SSE2 path mixes it (down
// first, without rounding, then across), so the numbers are the same to the last bit.
#include "engine/backends/sdl/SmoothScale.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {
constexpr int Precision = 7;
constexpr int FracOne = 1 << Precision;
} // namespace

void SmoothScale::Steps(int source, int shown, std::vector<Tap>& taps) {
    taps.assign(static_cast<std::size_t>(std::max(0, shown)), Tap{0, 0, 0});
    if (source < 2 || shown <= 0) return;
    const int step = static_cast<int>((static_cast<std::uint32_t>(source) << 16) / static_cast<std::uint32_t>(shown));
    // The first pixel's centre in the source, rounded as SDL rounds it, less half a pixel.
    const std::int64_t half = static_cast<std::int64_t>(step) * 0x8000;
    const int start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < shown; ++i) {
        const int at = start + i * step;
        Tap& t = taps[static_cast<std::size_t>(i)];
        if (at < 0) {
            t = {0, 0, 0}; // before the first centre: the first pixel
        } else if ((static_cast<std::uint32_t>(at) >> 16) > static_cast<std::uint32_t>(source - 2)) {
            t = {source - 2, FracOne, 0}; // past the last centre: the last pixel
        } else {
            t = {static_cast<int>(static_cast<std::uint32_t>(at) >> 16), (at >> (16 - Precision)) & (FracOne - 1), 1};
        }
    }
}

void SmoothScale::Set(int sourceWidth, int sourceHeight, int shownWidth, int shownHeight) {
    if (sourceWidth == srcW && sourceHeight == srcH && shownWidth == dstW && shownHeight == dstH) return;
    srcW = sourceWidth, srcH = sourceHeight, dstW = shownWidth, dstH = shownHeight;
    Steps(srcW, dstW, columns);
    Steps(srcH, dstH, rows);
    // Across, the two pixels are always read (at the right edge the second has all the weight);
    // down, an edge row reads one row only.
    for (Tap& row : rows)
        if (row.Step == 0 && row.Frac == FracOne) row = {srcH - 1, 0, 0};
}

SDL_Rect SmoothScale::Reach(const SDL_Rect& s) const {
    if (s.w <= 0 || s.h <= 0 || columns.empty() || rows.empty()) return {0, 0, 0, 0};
    // A shown pixel reads source pixels Index and Index + 1 (+ Step, down); both run up with it.
    auto span = [](const std::vector<Tap>& taps, int from, int to, bool across) {
        const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) {
            return t.Index + (across ? 1 : t.Step) < from;
        });
        const auto end = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.Index < to; });
        return std::pair<int, int>{static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin())};
    };
    const auto [x0, x1] = span(columns, s.x, s.x + s.w, true);
    const auto [y0, y1] = span(rows, s.y, s.y + s.h, false);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void SmoothScale::Run(const SDL_Surface* from, SDL_Surface* to, SDL_Point at, const SDL_Rect& part) const {
    if (srcW < 2 || srcH < 2 || from->w != srcW || from->h != srcH) return;
    const int x0 = std::max(0, part.x), y0 = std::max(0, part.y);
    const int x1 = std::min({dstW, part.x + part.w, to->w - at.x}), y1 = std::min({dstH, part.y + part.h, to->h - at.y});
    if (x1 <= x0 || y1 <= y0 || at.x + x0 < 0 || at.y + y0 < 0) return;
    const auto* source = static_cast<const std::uint8_t*>(from->pixels);
    auto* target = static_cast<std::uint8_t*>(to->pixels);
    for (int y = y0; y < y1; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* top = source + static_cast<std::ptrdiff_t>(row.Index) * from->pitch;
        const std::uint8_t* bottom = top + static_cast<std::ptrdiff_t>(row.Step) * from->pitch;
        auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(at.y + y) * to->pitch) + at.x;
        const int down = row.Frac, up = FracOne - row.Frac;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i wTop = _mm_set1_epi16(static_cast<short>(up)), wBottom = _mm_set1_epi16(static_cast<short>(down));
        for (int x = x0; x < x1; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + 4 * column.Index));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + 4 * column.Index));
            // Down: both pixels' four bytes, as 16-bit sums of 7-bit weights.
            const __m128i k = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wTop),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wBottom));
            // Across: each byte of the left pixel beside the same of the right one, weighed and added.
            const __m128i pairs = _mm_unpacklo_epi16(k, _mm_unpackhi_epi64(k, k));
            const int right = column.Frac, left = FracOne - column.Frac;
            const __m128i mixed = _mm_madd_epi16(pairs, _mm_set1_epi32(right << 16 | left));
            const __m128i bytes = _mm_srli_epi32(mixed, 2 * Precision);
            const __m128i packed = _mm_packs_epi32(bytes, bytes);
            out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
        }
#else
        for (int x = x0; x < x1; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::uint8_t* a = top + 4 * column.Index;
            const std::uint8_t* b = bottom + 4 * column.Index;
            const int right = column.Frac, left = FracOne - column.Frac;
            auto* pixel = reinterpret_cast<std::uint8_t*>(out + x);
            for (int c = 0; c < 4; ++c) {
                const int l = a[c] * up + b[c] * down, r = a[4 + c] * up + b[4 + c] * down;
                pixel[c] = static_cast<std::uint8_t>((l * left + r * right) >> (2 * Precision));
            }
        }
#endif
    }
}

} // namespace engine::sdl

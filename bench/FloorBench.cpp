// The floor for the play frame: a bare SDL program, knowing nothing of the game, that draws what
// the play screen's board is made of the cheapest way SDL's software renderer allows, through the
// calls the game's renderer uses: a 1080 x 2340 offscreen surface, an opaque background fill, and
// for each of the 25 tiles its faint plate (a see-through rounded square, one texture copy), its
// box (an opaque rounded square: four corner copies from one disc and three fills) and its number
// (a text texture made once with SDL_ttf, copied). Geometry and colours are the default phone's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1080, Height = 2340;
constexpr int BoardLeft = 40, BoardTop = 860; // the first tile's top-left corner
constexpr float Step = 202.4f;                // tile side and spacing
constexpr int Plate = 190, PlateRadius = 30, Inset = 7, Box = 176, BoxRadius = 24, FontPx = 92;
constexpr SDL_Color Background{16, 22, 38, 255}, PlateColour{255, 255, 255, 100};
constexpr SDL_Color BoxColour{236, 240, 247, 255}, NumberColour{22, 30, 50, 255};

// An anti-aliased rounded square of `side` pixels in `colour`, as a blended texture.
SDL_Texture* RoundedSquare(SDL_Renderer* renderer, int side, int radius, SDL_Color colour) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance outside the square shrunk by the radius, sampled at the pixel's centre.
            const float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(side - radius));
            const float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(side - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const auto a = static_cast<Uint32>(std::lround(cover * colour.a));
            pixels[static_cast<std::size_t>(y) * side + x] = a << 24 | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
        }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    SDL_UpdateTexture(t, nullptr, pixels.data(), side * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

struct Floor {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* plate = nullptr;
    SDL_Texture* disc = nullptr;
    std::vector<SDL_Texture*> numbers; // "01" to "50"
    std::vector<SDL_Rect> numberSizes;

    bool Open(const std::string& fontPath) {
        if (TTF_Init() != 0) return false;
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), FontPx);
        if (!renderer || !font) return false;
        plate = RoundedSquare(renderer, Plate, PlateRadius, PlateColour);
        disc = RoundedSquare(renderer, 2 * BoxRadius, BoxRadius, BoxColour);
        for (int n = 1; n <= 50; ++n) {
            const std::string text = (n < 10 ? "0" : "") + std::to_string(n);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), NumberColour);
            numbers.push_back(SDL_CreateTextureFromSurface(renderer, s));
            numberSizes.push_back({0, 0, s->w, s->h});
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
        return true;
    }

    void Fill(SDL_Rect r, SDL_Color c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect f{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
        SDL_RenderFillRectF(renderer, &f);
    }
    void Copy(SDL_Texture* t, const SDL_Rect* source, SDL_Rect r) {
        const SDL_FRect f{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
        SDL_RenderCopyF(renderer, t, source, &f);
    }

    void Frame(int firstNumber) {
        Fill({0, 0, Width, Height}, Background);
        for (int i = 0; i < 25; ++i) {
            const int x = BoardLeft + static_cast<int>(std::lround(i % 5 * Step));
            const int y = BoardTop + static_cast<int>(std::lround(i / 5 * Step));
            Copy(plate, nullptr, {x, y, Plate, Plate});
            const int bx = x + Inset, by = y + Inset, r = BoxRadius;
            const SDL_Rect corners[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
            Copy(disc, &corners[0], {bx, by, r, r});
            Copy(disc, &corners[1], {bx + Box - r, by, r, r});
            Copy(disc, &corners[2], {bx, by + Box - r, r, r});
            Copy(disc, &corners[3], {bx + Box - r, by + Box - r, r, r});
            Fill({bx + r, by, Box - 2 * r, Box}, BoxColour);
            Fill({bx, by + r, r, Box - 2 * r}, BoxColour);
            Fill({bx + Box - r, by + r, r, Box - 2 * r}, BoxColour);
            const int n = (firstNumber + i) % 50;
            const SDL_Rect size = numberSizes[static_cast<std::size_t>(n)];
            Copy(numbers[static_cast<std::size_t>(n)], nullptr, {bx + (Box - size.w) / 2, by + (Box - size.h) / 2, size.w, size.h});
        }
        SDL_RenderFlush(renderer);
    }
};

Floor* floorProgram = nullptr;

void FloorFrame(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) floorProgram->Frame(frame++ % 25);
}

} // namespace

BENCHMARK(FloorFrame)->Name("Floor/whole")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const char* font = std::getenv("QUORREL_FLOOR_FONT");
    Floor f;
    if (!f.Open(font ? font : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
        std::fprintf(stderr, "quorrel_floor: cannot set up: %s\n", SDL_GetError());
        return 1;
    }
    floorProgram = &f;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

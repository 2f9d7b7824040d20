// Compares two pictures pixel for pixel (any PNG SDL_image reads, as 24-bit RGB): exit 0 and
// "same" when every pixel is equal, else exit 1 with how many differ and where the first is.
//   quorrel_screendiff A.png B.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {
SDL_Surface* Load(const char* path) {
    SDL_Surface* image = IMG_Load(path);
    if (!image) {
        std::fprintf(stderr, "quorrel_screendiff: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(image);
    return rgb;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s A.png B.png\n", argv[0]);
        return 2;
    }
    SDL_Surface* a = Load(argv[1]);
    SDL_Surface* b = Load(argv[2]);
    if (!a || !b) return 2;
    if (a->w != b->w || a->h != b->h) {
        std::printf("different sizes: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const unsigned char*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const unsigned char*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 3) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(ra + x * 3, rb + x * 3, 3) != 0) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
    }
    if (differing == 0) {
        std::printf("same\n");
        return 0;
    }
    std::printf("%ld pixels differ, the first at %d,%d\n", differing, firstX, firstY);
    return 1;
}

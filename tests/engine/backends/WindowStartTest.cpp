// The window's start beside SDL's: the target's prepared memory goes to the one allocation it was
// made for, zeroed as SDL makes it, and SDL's allocator is its own again afterwards; the fonts
// load on their thread as they would in place, and a face that cannot be read is named.
#include "engine/backends/draw/FontFiles.h"
#include "engine/backends/sdl/WindowStart.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quorrel {

using namespace engine::sdl;
using namespace engine::draw;

namespace {

struct Allocator {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    static Allocator Now() {
        Allocator a;
        SDL_GetMemoryFunctions(&a.malloc, &a.calloc, &a.realloc, &a.free);
        return a;
    }
    bool operator==(const Allocator&) const = default;
};

bool AllZero(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int x = 0; x < s->w * 4; ++x)
            if (row[x] != 0) return false;
    }
    return true;
}

} // namespace

TEST(PreparedPixels, GoesToTheTargetOfItsSizeOnlyAndLeavesSdlsAllocatorAsItWas) {
    constexpr int W = 1080, H = 2340;
    const Allocator before = Allocator::Now();
    struct Case {
        int width, height;
        bool taken;
    };
    for (const Case c : {Case{W, H, true}, Case{W / 2, H / 2, false}, Case{W, H + 8, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_Surface* small = nullptr;
        SDL_Surface* target = nullptr;
        bool taken = false;
        {
            PreparedPixels pixels(static_cast<std::size_t>(W) * H * 4);
            taken = pixels.Use([&] {
                small = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888); // SDL's own memory
                target = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGB888);
            });
        } // a block not taken is given back here
        EXPECT_EQ(taken, c.taken);
        EXPECT_TRUE(Allocator::Now() == before);
        ASSERT_TRUE(small && target);
        EXPECT_TRUE(AllZero(target)) << "a target starts as SDL makes it: all zeros";
        // The block is the surface's own now: drawn in and freed like any other.
        SDL_FillRect(target, nullptr, 0x00336699);
        EXPECT_EQ(static_cast<const Uint32*>(target->pixels)[static_cast<std::size_t>(target->h - 1) * target->pitch / 4 + target->w - 1],
                  0x00336699u);
        SDL_FreeSurface(target);
        SDL_FreeSurface(small);
    }
}

TEST(FontStart, LoadsTheFacesOnItsThreadOrSaysWhyNot) {
    FontLibrary fonts;
    std::string error;
    FontStart start(fonts);
    if (!start.Finish(error)) {
        // A machine without the faces gets the same message as a load in place.
        FontLibrary inPlace;
        std::string direct;
        ASSERT_FALSE(inPlace.Load(direct));
        EXPECT_EQ(error, direct);
        return;
    }
    EXPECT_TRUE(error.empty());
    EXPECT_GT(fonts.Width("Quorrel", 40, true), fonts.Width("Quorrel", 20, true));
    EXPECT_GT(fonts.LineHeight(40), 0);
}

TEST(FontLibrary, SaysWhichFaceItCannotRead) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorrel-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string empty = (dir / "empty.ttf").string();
    std::ofstream(empty).close();
    std::string found;
    const auto files = FindGameFonts(found);
    const std::string regular = files ? files->Regular : empty;
    for (const std::string& bad : {(dir / "missing.ttf").string(), empty, dir.string()}) {
        SCOPED_TRACE(bad);
        FontLibrary fonts;
        std::string error;
        EXPECT_FALSE(fonts.LoadFiles(regular, bad, error));
        EXPECT_EQ(error, files ? "cannot read font " + bad : "cannot read font " + regular);
        EXPECT_EQ(fonts.Font(16, false), nullptr) << "nothing half loaded";
    }
    std::filesystem::remove_all(dir);
}

} // namespace quorrel

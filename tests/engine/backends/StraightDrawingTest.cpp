// The browser draws into the software target's pixels itself (opaque fills, pictures in motion)
// where the desktop leaves it to SDL. Whatever it drew in motion, once the play screen is at rest
// its picture is the desktop's, pixel for pixel: after the entrance, through the countdown, and
// after the board's end of game, each frame drawn as the browser draws it (only what changed);
// and every pixel a frame changes lies in the places the renderer says changed (what the browser
// puts on its canvas). The window's way is checked beside it: pictures in motion blended straight
// in as the browser does, or stretched to the nearest texel where that cannot be, the desktop's
// picture again at rest.
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/core/Screen.h"
#include "play/PlayFixture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quorrel {

namespace {

struct Target {
    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Renderer = nullptr;
    std::unique_ptr<engine::draw::SceneRenderer> Scene;
    Target(const engine::draw::FontLibrary& fonts, bool straight, bool rough = false) {
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        Renderer = SDL_CreateSoftwareRenderer(Surface);
        Scene = std::make_unique<engine::draw::SceneRenderer>(Renderer, fonts, w, h);
        if (straight) Scene->DrawTransformedInto(Surface);
        Scene->StretchRoughlyInMotion(rough);
    }
    ~Target() {
        Scene.reset();
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
};

// Draws each frame both ways, the desktop's and the browser's (and the window's).
class BothWays : public engine::Presenter {
public:
    explicit BothWays(const engine::draw::FontLibrary& fonts)
        : desktop(fonts, false), browser(fonts, true), window(fonts, true, true) {}
    void Draw() override {
        desktop.Scene->Draw(true);
        browser.Scene->Draw(true);
        window.Scene->Draw(true);
        SDL_RenderFlush(desktop.Renderer);
        SDL_RenderFlush(browser.Renderer);
        SDL_RenderFlush(window.Renderer);
        // What the browser puts on its canvas is only what the renderer says changed: every pixel
        // that differs from the last frame must lie there.
        const SDL_Surface* s = browser.Surface;
        const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
        if (shown.size() != rowBytes * s->h) shown.assign(rowBytes * s->h, 0);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            std::uint8_t* before = shown.data() + y * rowBytes;
            if (std::memcmp(row, before, rowBytes) == 0) continue;
            // The row's stretches outside every place said to have changed must hold what they held.
            std::vector<std::pair<int, int>> said;
            for (const SDL_Rect& r : browser.Scene->Changed())
                if (y >= r.y && y < r.y + r.h) said.push_back({std::max(0, r.x), std::min(s->w, r.x + r.w)});
            std::sort(said.begin(), said.end());
            int from = 0;
            said.push_back({s->w, s->w});
            for (const auto& [start, end] : said) {
                if (start > from && std::memcmp(row + from * 4, before + from * 4, static_cast<std::size_t>(start - from) * 4) != 0) ++unshown;
                from = std::max(from, end);
            }
            std::memcpy(before, row, rowBytes);
        }
    }
    // The pixels that differ now from the desktop's (the top byte, unused, left out): the
    // browser's, or with `ofWindow` the window's.
    int Differing(bool ofWindow = false) const {
        int n = 0;
        const Target& other = ofWindow ? window : browser;
        for (int y = 0; y < desktop.Surface->h; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(desktop.Surface->pixels) + y * desktop.Surface->pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(other.Surface->pixels) + y * other.Surface->pitch);
            for (int x = 0; x < desktop.Surface->w; ++x) n += (a[x] & 0xffffffu) != (b[x] & 0xffffffu);
        }
        return n;
    }
    int unshown = 0; // stretches of rows that changed outside the places said to have changed

private:
    std::vector<std::uint8_t> shown;
    Target desktop, browser, window;
};

class StraightDrawing : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        std::string error;
        ASSERT_TRUE(fonts.Load(error)) << error;
        both = std::make_unique<BothWays>(fonts);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        both.reset();
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(Step, both.get(), true);
    }
    engine::draw::FontLibrary fonts;
    std::unique_ptr<BothWays> both;
};

} // namespace

TEST_F(StraightDrawing, GivesTheDesktopsPictureOnceAtRest) {
    Modes::Mode = GameType::Normal;
    engine::FrameLoop::Boot(3);
    Draw(1);
    EXPECT_GT(both->Differing(), 0) << "the panels' first frame of growing in is drawn each its own way";
    Draw(1);
    EXPECT_GT(both->Differing(true), 0) << "the window draws the growing panels roughly";
    Draw(29); // the panels have grown in
    EXPECT_EQ(both->Differing(), 0) << "after the entrance";
    EXPECT_EQ(both->Differing(true), 0) << "the window, after the entrance";
    Draw(70); // a line of the countdown gone
    EXPECT_EQ(both->Differing(), 0) << "in the countdown";
    EXPECT_EQ(both->Differing(true), 0) << "the window, in the countdown";
    for (int i = 0; i < 600 && (!Peer().TimerRunning() || Peer().Pause()); ++i) Draw(1);
    ASSERT_TRUE(Peer().TimerRunning());
    // The whole game, then the board's end: the tiles turn and grow, and come back to rest.
    for (int n = 1; n <= 50; ++n) {
        Tile* t = TileShowing(n);
        ASSERT_NE(t, nullptr) << n;
        engine::Input::QueueTap(t->Owner()->Find("Box")->ScreenRect().Center());
        Draw(1);
    }
    Draw(20);
    EXPECT_GT(both->Differing(), 0) << "the tiles are turning";
    Draw(50);
    EXPECT_EQ(both->Differing(), 0) << "after the tiles' end of game";
    EXPECT_EQ(both->Differing(true), 0) << "the window, after the tiles' end of game";
    EXPECT_EQ(both->unshown, 0);
}

// The browser makes a screen's labels in the frame that loads it: the first frame then makes
// only those whose texts the screen set as it started (the tiles' numbers), and draws the same
// picture as without.
TEST_F(StraightDrawing, LabelsMadeAheadAreNotMadeAgainInTheFirstFrame) {
    Modes::Mode = GameType::Normal;
    std::uint64_t firstFrameRenders[2] = {};
    std::vector<std::uint8_t> pictures[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        engine::World::Get().ResetForTests();
        quorrel::RegisterScenes();
        engine::Random::Seed(7);
        Target target(fonts, true);
        engine::FrameLoop::Boot(3);
        if (ahead) target.Scene->PrepareLabels();
        const std::uint64_t before = target.Scene->Labels().Renders();
        struct Once : engine::Presenter {
            Target& t;
            explicit Once(Target& t) : t(t) {}
            void Draw() override { t.Scene->Draw(true); }
        } once(target);
        engine::FrameLoop::Step(Step, &once, true);
        SDL_RenderFlush(target.Renderer);
        firstFrameRenders[ahead] = target.Scene->Labels().Renders() - before;
        const auto* p = static_cast<const std::uint8_t*>(target.Surface->pixels);
        pictures[ahead].assign(p, p + static_cast<std::size_t>(target.Surface->pitch) * target.Surface->h);
    }
    EXPECT_GE(firstFrameRenders[0], 30u) << "every label of the play screen";
    EXPECT_LE(firstFrameRenders[1], 25u) << "only the 25 tiles' numbers";
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

// The browser draws its first frame a band of rows at a time: the same picture as drawn whole
// (the panels growing in, drawn straight and turned or stretched, cut at the bands' edges), and
// the frames after it the same too, drawn from what it knows it drew.
TEST_F(StraightDrawing, AFirstFrameInBandsIsTheWholeOne) {
    Modes::Mode = GameType::Normal;
    for (const bool straight : {true, false}) {
        std::vector<std::uint8_t> whole[2];
        for (const int rows : {0, 128, 37}) {
            engine::World::Get().ResetForTests();
            quorrel::RegisterScenes();
            engine::Random::Seed(7);
            Target target(fonts, straight);
            engine::FrameLoop::Boot(3);
            struct Frames : engine::Presenter {
                Target& t;
                int rows, drawn = 0, bands = 0;
                Frames(Target& t, int rows) : t(t), rows(rows) {}
                void Draw() override {
                    if (drawn++ == 0 && rows > 0) {
                        t.Scene->BeginBands();
                        while (!t.Scene->DrawBand(rows)) ++bands;
                    } else {
                        t.Scene->Draw(true);
                    }
                }
            } frames(target, rows);
            for (int k = 0; k < 2; ++k) {
                engine::FrameLoop::Step(Step, &frames, true);
                if (k == 1) engine::FrameLoop::Step(Step, &frames, true);
                SDL_RenderFlush(target.Renderer);
                const auto* p = static_cast<const std::uint8_t*>(target.Surface->pixels);
                std::vector<std::uint8_t> picture(p, p + static_cast<std::size_t>(target.Surface->pitch) * target.Surface->h);
                if (rows == 0) {
                    whole[k] = std::move(picture);
                } else {
                    EXPECT_TRUE(picture == whole[k]) << (straight ? "browser" : "desktop") << ", bands of " << rows << ", frame " << (k ? 3 : 1);
                }
            }
            if (rows > 0) {
                EXPECT_EQ(frames.bands + 1, (engine::Screen::Height() + rows - 1) / rows);
            }
        }
    }
}

} // namespace quorrel

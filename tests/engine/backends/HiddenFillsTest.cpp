// A large opaque fill leaves unpainted what a later opaque fill covers (a screen's background
// under a panel). Every pixel must still end as the topmost fill over it: drawn whole, drawn in
// changed regions as a panel moves, over a panel that covers another entirely, and into the
// target's pixels straight (the window's way) as through SDL's renderer.
#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/SceneRenderer.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/SoftwareTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace quorrel {

using namespace engine;

namespace {

struct Box {
    SceneObject* Object;
    SDL_Rect Pixels; // on the target (origin top left)
    std::uint32_t Colour;
};

// An opaque box of whole pixels, `at` its top-left corner on the target.
Box Add(SceneObject* parent, SDL_Rect at, std::uint32_t rgb) {
    SceneObject* o = parent->AddChild("Box");
    const float h = static_cast<float>(Screen::Height());
    o->Place({0, 0}, {static_cast<float>(at.w), static_cast<float>(at.h)},
             {at.x + at.w / 2.0f, h - (at.y + at.h / 2.0f)});
    auto* image = o->AddComponent<Image>();
    image->Tint = Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f);
    return {o, at, rgb};
}

void MoveTo(Box& box, SDL_Rect to) {
    box.Pixels = to;
    const int x = to.x, y = to.y;
    box.Object->Place({0, 0}, {static_cast<float>(box.Pixels.w), static_cast<float>(box.Pixels.h)},
                      {x + box.Pixels.w / 2.0f, Screen::Height() - (y + box.Pixels.h / 2.0f)});
}

} // namespace

class HiddenFills : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(fonts.Load(error)) << error;
    }
    draw::FontLibrary fonts;
};

TEST_F(HiddenFills, EveryPixelIsTheTopmostFillsWholeOrInRegionsStraightOrNot) {
    const int w = Screen::Width(), h = Screen::Height();
    SceneObject* canvas = World::Get().CreateRoot("Canvas");
    canvas->Stretch();
    const std::uint32_t ground = 0x1a3366;
    canvas->AddComponent<Image>()->Tint = Color(0x1a / 255.0f, 0x33 / 255.0f, 0x66 / 255.0f);
    std::vector<Box> boxes{Add(canvas, {100, 300, 700, 900}, 0xc03020), Add(canvas, {400, 700, 500, 1200}, 0x20a040),
                           Add(canvas, {60, 1500, 300, 300}, 0xe0e0e0)};
    auto expected = [&](int x, int y) {
        std::uint32_t c = ground;
        for (const Box& b : boxes)
            if (x >= b.Pixels.x && x < b.Pixels.x + b.Pixels.w && y >= b.Pixels.y && y < b.Pixels.y + b.Pixels.h) c = b.Colour;
        return c;
    };
    for (const bool straight : {false, true}) {
        SoftwareTarget target(w, h, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
        draw::SceneRenderer scene(target.Renderer, fonts, w, h);
        if (straight) scene.DrawTransformedInto(target.Surface);
        // Left so any pixel not painted shows.
        SDL_FillRect(target.Surface, nullptr, SDL_MapRGB(target.Surface->format, 255, 0, 255));
        struct Step {
            const char* What;
            SDL_Rect At;
        };
        // The green box: over part of the red one, moved a little (a region), over all of it,
        // then off it; the frames in between are drawn only where they changed.
        for (const Step& step : {Step{"first frame", {400, 700, 500, 1200}}, Step{"moved a little", {430, 690, 500, 1200}},
                                 Step{"over all of it", {80, 250, 800, 1000}}, Step{"beside it", {820, 250, 200, 400}}}) {
            MoveTo(boxes[1], step.At);
            scene.Draw(true);
            const auto pixels = target.Colours();
            int wrong = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (pixels[static_cast<std::size_t>(y) * w + x] != expected(x, y) && wrong++ == 0) firstX = x, firstY = y;
            EXPECT_EQ(wrong, 0) << step.What << (straight ? ", straight" : "") << ": first at " << firstX << "," << firstY;
        }
    }
}

} // namespace quorrel

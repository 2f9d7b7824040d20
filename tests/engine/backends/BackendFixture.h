// A clean engine with a headless presenter drawing into an offscreen surface, and ways to read
// its pixels in screen coordinates (origin bottom left, like the game's).
#pragma once
#include "engine/backends/sdl/HeadlessPresenter.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace quorrel {

class BackendFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        presenter = engine::sdl::HeadlessPresenter::Create(error);
        ASSERT_TRUE(presenter) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown(); // while the presenter still holds what the scene drew with
        presenter.reset();
    }

    // The root gone and a new presenter, with nothing made or kept: what is drawn next is drawn
    // afresh (to compare with what was drawn from textures made ahead or kept).
    void StartAfresh(engine::SceneObject* root) {
        engine::World::Get().Destroy(root);
        DrawFrame();
        presenter.reset();
        std::string error;
        presenter = engine::sdl::HeadlessPresenter::Create(error);
        ASSERT_TRUE(presenter) << error;
    }
    // Runs one frame that draws.
    void DrawFrame() {
        engine::FrameLoop::Step(Step, presenter.get(), true);
        frame = presenter->Snapshot();
    }
    std::array<int, 3> Pixel(int x, int y) const {
        const int row = frame->Height - 1 - y;
        const std::size_t i = (static_cast<std::size_t>(row) * frame->Width + x) * 3;
        return {frame->Pixels[i], frame->Pixels[i + 1], frame->Pixels[i + 2]};
    }
    // Pixels in a screen rectangle whose red, green or blue exceeds `threshold`.
    int CountLit(engine::Rect r, int threshold = 128) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                auto p = Pixel(x, y);
                if (p[0] > threshold || p[1] > threshold || p[2] > threshold) ++n;
            }
        return n;
    }

    std::unique_ptr<engine::sdl::HeadlessPresenter> presenter;
    std::shared_ptr<engine::sdl::RgbFrame> frame;
};

} // namespace quorrel

// A see-through rectangle over one opaque colour is drawn as the opaque colour the two make: the
// picture must be the one blending gives, and anything else lying under it must still show.
#include "BackendFixture.h"

#include "engine/ui/Image.h"

#include <cstdlib>

namespace quorrel {

using namespace engine;

namespace {

Image* Box(SceneObject* parent, Vec2 centre, Vec2 size, Color color, float radius) {
    SceneObject* o = parent->AddChild("Box");
    o->Place({0, 0}, size, centre);
    auto* image = o->AddComponent<Image>();
    image->Tint = color;
    image->CornerRadius = radius;
    return image;
}

const Color Ground(0.1f, 0.2f, 0.4f);

// A frame on the background with plates on it, one of them reaching into the frame's rounded
// corner (so it is over two colours there). With `blocked`, the background is two halves of the
// same colour, so no single piece lies under anything: the same pixels, every one blended.
void Build(bool blocked) {
    SceneObject* c = World::Get().CreateRoot("Canvas");
    c->Stretch();
    c->AddComponent<Image>()->Tint = Ground;
    if (blocked) {
        Box(c, {270, 1170}, {540, 2340}, Ground, 0);
        Box(c, {810, 1170}, {540, 2340}, Ground, 0);
    }
    SceneObject* frame = Box(c, {540, 1000}, {800, 800}, Color(0.15f, 0.78f, 0.75f, 0.4f), 60)->Owner();
    Box(frame, {260, 400}, {200, 200}, Color(1, 1, 1, 0.4f), 30);
    Box(frame, {40, 40}, {60, 60}, Color(1, 1, 1, 0.4f), 10); // in the frame's rounded corner: partly over the background
    Box(c, {540, 300}, {600, 200}, Color(0.2f, 0.3f, 0.5f, 0.5f), 40);
}

} // namespace

using OneColourShortcut = BackendFixture;

TEST_F(OneColourShortcut, GivesThePictureBlendingGives) {
    Build(true);
    DrawFrame();
    const auto blended = frame;
    World::Get().ResetForTests();
    Build(false);
    presenter->Renderer().Invalidate();
    DrawFrame();
    int worst = 0;
    for (std::size_t i = 0; i < frame->Pixels.size(); ++i)
        worst = std::max(worst, std::abs(frame->Pixels[i] - blended->Pixels[i]));
    EXPECT_LE(worst, 3);
    EXPECT_NEAR(Pixel(700, 1200)[1], 0.2 * 255 * 0.6 + 0.78 * 255 * 0.4, 3) << "the frame is there";
}

TEST_F(OneColourShortcut, WhatLiesBetweenStillShowsThrough) {
    SceneObject* c = World::Get().CreateRoot("Canvas");
    c->Stretch();
    c->AddComponent<Image>()->Tint = Ground;
    Box(c, {500, 500}, {40, 40}, Color(1, 0, 0), 0);
    Box(c, {500, 500}, {300, 300}, Color(1, 1, 1, 0.5f), 30);
    Box(c, {500, 1200}, {300, 300}, Color(1, 1, 1, 0.5f), 0);
    Box(c, {500, 1200}, {100, 100}, Color(0, 1, 0, 0.5f), 0); // see-through over see-through
    DrawFrame();
    EXPECT_NEAR(Pixel(500, 500)[0], 255, 2);
    EXPECT_NEAR(Pixel(500, 500)[1], 128, 2);
    EXPECT_NEAR(Pixel(600, 600)[0], (0.1 * 255 + 255) / 2, 2);
    const int g = (static_cast<int>(0.2 * 255 + 0.5) + 255 + 1) / 2; // the white over the ground, then green over it
    EXPECT_NEAR(Pixel(500, 1200)[1], (g + 255) / 2.0, 3);
    EXPECT_NEAR(Pixel(500, 1200)[0], (0.1 * 255 + 255) / 4, 3);
}

} // namespace quorrel

// What the renderer puts on the screen: order, activity, colour with alpha, rounded corners,
// sprites, mirrored and rotated objects, and the label cache.
#include "BackendFixture.h"
#include "RichTextDemo.h"
#include "support/TempFolder.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/platform/Capture.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace quorrel {

using namespace engine;

namespace {

// The tests build small scenes, draw them through the headless presenter with DrawFrame, and then
// read single pixels, count lit ones in a rectangle or compare whole frames. Apart from the rich
// text demo, the scenes stand on an opaque black canvas, so whatever is lit comes from the objects
// under test. Scene coordinates have y going up, while the rows in a frame's Pixels start at the
// top. The later tests compare a frame with the same scene drawn another way, and read the label
// cache's counters to see how much work was repeated.
SceneObject* Canvas() {
    SceneObject* c = World::Get().CreateRoot("Canvas");
    c->Stretch();
    c->AddComponent<Image>()->Tint = Color(0, 0, 0, 1);
    return c;
}

Image* Fill(SceneObject* parent, Vec2 centre, Vec2 size, Color color, const char* name = "Box") {
    SceneObject* o = parent->AddChild(name);
    // The centre counts from the parent's lower left corner, so nesting shifts it: (100, 100)
    // inside a 200 wide box centred on (300, 600) lands on (300, 600) again.
    o->Place({0, 0}, size, centre);
    auto* image = o->AddComponent<Image>();
    image->Tint = color;
    return image;
}

Label* Text(SceneObject* parent, Vec2 centre, Vec2 size, const std::string& text, float px) {
    SceneObject* o = parent->AddChild("Label");
    o->Place({0, 0}, size, centre);
    auto* label = o->AddComponent<Label>();
    label->Text = text;
    label->FontSize = px;
    // White on black lets a single colour channel show how strongly a glyph covers a pixel. Tests
    // that need another colour set the tint afterwards.
    label->Tint = Color(1, 1, 1, 1);
    return label;
}

} // namespace

using HeadlessDrawing = BackendFixture;

TEST_F(HeadlessDrawing, LaterObjectsCoverEarlierOnesAndInactiveOnesAreSkipped) {
    SceneObject* c = Canvas();
    Fill(c, {300, 300}, {200, 200}, Color(1, 0, 0));
    Image* above = Fill(c, {350, 300}, {100, 100}, Color(0, 1, 0));
    Image* hidden = Fill(c, {300, 600}, {200, 200}, Color(0, 0, 1));
    Fill(hidden->Owner(), {100, 100}, {50, 50}, Color(1, 1, 1)); // a child of the hidden one
    hidden->Owner()->SetActive(false);
    DrawFrame();
    EXPECT_EQ(Pixel(250, 300), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(350, 300), (std::array<int, 3>{0, 255, 0}));
    // The rectangle is the whole hidden box, x 200 to 400 and y 500 to 700, so it would also catch
    // the white child if that were drawn without its parent.
    EXPECT_EQ(CountLit({200, 500, 200, 200}, 10), 0);

    above->Owner()->SetSiblingIndex(0); // now under the red one
    hidden->Owner()->SetActive(true);
    DrawFrame();
    EXPECT_EQ(Pixel(350, 300), (std::array<int, 3>{255, 0, 0}));
    // The child covers only x 275 to 325, so x 250 shows the blue parent and x 300 the child on
    // top of it.
    EXPECT_EQ(Pixel(250, 600), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Pixel(300, 600), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(HeadlessDrawing, ColourAlphaBlendsOverWhatLiesBelow) {
    SceneObject* c = Canvas();
    Fill(c, {500, 500}, {200, 200}, Color(1, 1, 1, 0.5f));
    Image* rounded = Fill(c, {500, 900}, {300, 300}, Color(1, 1, 1, 0.5f));
    rounded->CornerRadius = 60;
    DrawFrame();
    // Half of white over black is 127.5, hence a tolerance for rounding. The plain and the rounded
    // image have to blend alike.
    EXPECT_NEAR(Pixel(500, 500)[0], 128, 2);
    EXPECT_NEAR(Pixel(500, 900)[1], 128, 2);
}

TEST_F(HeadlessDrawing, RoundedCornersOutlinesAndSpritesLeaveTheCornersEmpty) {
    SceneObject* c = Canvas();
    Image* rounded = Fill(c, {300, 300}, {300, 300}, Color(1, 1, 1));
    rounded->CornerRadius = 80;
    Image* frameOnly = Fill(c, {800, 300}, {300, 300}, Color(1, 1, 1));
    frameOnly->OutlineWidth = 12;
    Image* star = Fill(c, {300, 800}, {300, 300}, Color(1, 1, 1));
    star->Sprite = SpriteId::Star;
    DrawFrame();
    // The box starts at (150, 150) and its corner circle is centred on (230, 230) with radius 80.
    // The point (155, 155) is about 106 away from that centre, so it falls in the part cut off.
    EXPECT_EQ(Pixel(155, 155)[0], 0);           // cut corner
    EXPECT_EQ(Pixel(300, 300)[0], 255);         // middle
    EXPECT_EQ(Pixel(300, 152)[0], 255);         // along the straight edge
    EXPECT_EQ(Pixel(800, 300)[0], 0);           // a frame is hollow
    // The box's lower edge is at y 150 and the outline is 12 wide, so y 155 lies within the line.
    EXPECT_EQ(Pixel(800, 155)[0], 255);         // ... but has its edge
    EXPECT_EQ(Pixel(300, 800)[0], 255);         // star's middle
    EXPECT_EQ(Pixel(160, 660)[0], 0);           // star's corner is empty
}

TEST_F(HeadlessDrawing, NegativeScaleMirrorsALabel) {
    SceneObject* c = Canvas();
    Label* label = Text(c, {540, 1000}, {600, 200}, "R7 <b>F</b>", 120);
    DrawFrame();
    // Keeps the unmirrored picture for the comparison, as the next DrawFrame puts a new one in
    // frame.
    auto plain = frame;
    label->Owner()->Scale = {-1, 1, 1};
    DrawFrame();
    int lit = 0, mismatched = 0;
    for (int y = 900; y < 1100; ++y)
        for (int x = 240; x < 840; ++x) {
            const bool a = Pixel(x, y)[0] > 128;
            // Scene y 900 is row 2340 - 1 - 900 = 1439 of the frame, and x 240 is compared with
            // column 839.
            const int row = plain->Height - 1 - y, mx = 1079 - x; // mirrored about x = 540 (pixel centres)
            const bool b = plain->Pixels[(static_cast<std::size_t>(row) * plain->Width + mx) * 3] > 128;
            lit += b;
            mismatched += a != b;
        }
    // Enough text must be lit before the comparison means anything: an almost blank label would
    // mirror itself. The limit after it allows 2 percent of the lit pixels to differ, which leaves
    // room for softened glyph edges.
    EXPECT_GT(lit, 2000);
    EXPECT_LT(mismatched, lit / 50) << "the mirrored label is not the mirror image of the plain one";
}

TEST_F(HeadlessDrawing, RotationTurnsAboutThePivot) {
    SceneObject* c = Canvas();
    Image* bar = Fill(c, {540, 1000}, {400, 60}, Color(1, 1, 1));
    // Turned upright, the bar covers x 510 to 570 and y 800 to 1200. The point (690, 1000) was
    // inside it before the turn and must now be empty.
    bar->Owner()->Rotation = 90;
    Image* hand = Fill(c, {300, 400}, {300, 40}, Color(1, 1, 1));
    // With the pivot at the middle of the left edge, (300, 400) becomes the end the hand turns
    // about. The point 150 right and 150 up is about 212 along its 300 length; a clockwise turn
    // would light the point 150 below instead.
    hand->Owner()->Pivot = {0, 0.5f};
    hand->Owner()->Rotation = 45; // counter-clockwise: up and to the right of its left end
    DrawFrame();
    EXPECT_EQ(Pixel(540, 1150)[0], 255);
    EXPECT_EQ(Pixel(690, 1000)[0], 0);
    EXPECT_EQ(Pixel(300 + 150, 400 + 150)[0], 255);
    EXPECT_EQ(Pixel(300 + 150, 400 - 150)[0], 0);
}

TEST_F(HeadlessDrawing, ALabelIsDrawnOnceUntilWhatItShowsChanges) {
    SceneObject* c = Canvas();
    Label* label = Text(c, {540, 1000}, {600, 200}, "12", 100);
    DrawFrame();
    DrawFrame();
    // Two frames have been drawn by now, so a count of 1 shows that the second one used the kept
    // texture.
    const auto renders = presenter->Renderer().Labels().Renders();
    EXPECT_EQ(renders, 1u);
    label->Tint = Color(1, 0, 0);
    label->Owner()->Scale = {1.2f, 1.2f, 1};
    DrawFrame();
    EXPECT_EQ(presenter->Renderer().Labels().Renders(), renders) << "colour and scale need no new texture";
    EXPECT_GT(CountLit({240, 900, 600, 200}, 128), 500) << "drawn from the kept texture";
    label->Text = "13";
    DrawFrame();
    // Exactly one more: new text needs a new texture, and the tint and scale set earlier must not
    // add a delayed one.
    EXPECT_EQ(presenter->Renderer().Labels().Renders(), renders + 1);
}

TEST_F(HeadlessDrawing, TextTakesTheLabelColourAndStaysInItsAlignment) {
    SceneObject* c = Canvas();
    Label* label = Text(c, {540, 1000}, {800, 300}, "Left top", 80);
    label->Tint = Color(0, 1, 0);
    label->AlignH = HAlign::Left;
    label->AlignV = VAlign::Top;
    DrawFrame();
    int green = 0, other = 0;
    for (int y = 850; y < 1150; ++y)
        for (int x = 140; x < 940; ++x) {
            auto p = Pixel(x, y);
            if (p[1] > 200) ++green;
            // Pure green on black leaves red and blue at 0 even on softened edges, so anything
            // counted here means the label's colour was not applied.
            if (p[0] > 40 || p[2] > 40) ++other;
        }
    EXPECT_GT(green, 500);
    EXPECT_EQ(other, 0);
    // The label covers x 140 to 940 and y 850 to 1150. As y goes up, the band from 1050 to 1150 is
    // its top.
    EXPECT_GT(CountLit({140, 1050, 400, 100}, 100), 500) << "left top corner holds the text";
    EXPECT_EQ(CountLit({540, 850, 400, 150}, 40), 0) << "right bottom stays empty";
}

TEST_F(HeadlessDrawing, TheRichTextDemoDrawsEveryPart) {
    // The scene has to be registered under index 0 before Boot(0) can start it.
    World::Get().RegisterScene(0, "RichTextDemo", BuildRichTextDemo);
    FrameLoop::Boot(0);
    bool written = false;
    std::string error;
    const TempFolder out("rich-text");
    // The request goes in before DrawFrame, and the answer is expected by the time that returns.
    // The callback writes to locals of this test, so it must not run later than that.
    Capture::RequestPng((out / "rich-text.png").string(), [&](bool ok, const std::string& why) {
        written = ok;
        error = why;
    });
    DrawFrame();
    ASSERT_TRUE(written) << error;
    EXPECT_GT(std::filesystem::file_size(out / "rich-text.png"), 1000u);
    auto lit = [&](const char* path) {
        SceneObject* o = World::Get().FindByName(path);
        EXPECT_NE(o, nullptr) << path;
        Rect r = o->ScreenRect();
        return CountLit({std::max(0.0f, r.x), std::max(0.0f, r.y), r.w, r.h}, 150);
    };
    EXPECT_GT(lit("Title"), 3000);
    EXPECT_GT(lit("Instructions"), 20000);
    EXPECT_GT(lit("Unknown"), 1500);
    EXPECT_GT(lit("ModeTitle"), 3000);
    EXPECT_GT(lit("Turned"), 10000);
}

// Only what changed is drawn again; the picture must be the one a whole redraw gives.
TEST_F(HeadlessDrawing, RedrawingOnlyWhatChangedGivesTheWholePicture) {
    SceneObject* c = Canvas();
    Image* panel = Fill(c, {540, 1200}, {900, 900}, Color(0.2f, 0.3f, 0.5f, 0.6f));
    panel->CornerRadius = 40;
    Image* moving = Fill(c, {300, 1000}, {200, 200}, Color(1, 0.5f, 0));
    moving->CornerRadius = 30;
    Image* turned = Fill(c, {700, 1400}, {250, 80}, Color(0, 1, 0.5f, 0.8f));
    Label* clock = Text(c, {540, 600}, {500, 160}, "12.34", 120);
    Image* over = Fill(c, {560, 620}, {120, 120}, Color(1, 0, 1, 0.5f));
    DrawFrame();

    // The changes add up: each starts from the scene the one before left behind, so their order
    // matters. Translucent and overlapping objects are included because a region drawn twice, or
    // without what lies beneath it, would blend to another colour.
    const std::function<void()> changes[] = {
        [&] { clock->Text = "12.35"; },
        [&] { moving->Owner()->Offset = {420, 1100}; },
        [&] { turned->Owner()->Rotation = 33; },
        [&] { over->Owner()->SetActive(false); },
        [&] { over->Owner()->SetActive(true); },
        [&] { moving->Owner()->Scale = {1.3f, 1.3f, 1}; moving->Tint = Color(0.2f, 0.9f, 0.9f); },
        [&] { over->Owner()->SetSiblingIndex(0); }, // a new order: drawn whole
        [&] { Fill(c, {540, 1200}, {300, 300}, Color(1, 1, 1, 0.3f)); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        DrawFrame();
        // The partly redrawn picture has to be kept before Invalidate, which makes the next
        // DrawFrame paint everything for comparison.
        auto partial = frame;
        presenter->Renderer().Invalidate();
        DrawFrame();
        std::size_t differing = 0;
        // Every byte must match, with no tolerance, since even a small blending difference would
        // leave visible seams between old and new regions.
        for (std::size_t i = 0; i < frame->Pixels.size(); ++i) differing += partial->Pixels[i] != frame->Pixels[i];
        EXPECT_EQ(differing, 0u) << "change " << step;
        ++step;
    }
    DrawFrame();
    EXPECT_TRUE(presenter->Renderer().Redrawn().empty()) << "an unchanged frame draws nothing";
    clock->Text = "99.99";
    DrawFrame();
    ASSERT_EQ(presenter->Renderer().Redrawn().size(), 1u);
    // The clock's box is 500 wide on a screen of 1080, so a limit of 700 allows some margin but
    // rules out a redraw across the full width.
    EXPECT_LT(presenter->Renderer().Redrawn()[0].w, 700) << "a new clock text redraws its own corner";
}

// A text changed frame after frame (a running clock) is drawn again into its own texture while
// the size holds: the picture is the one a label drawn afresh with the last text gives, through
// wider and narrower texts and an empty one.
TEST_F(HeadlessDrawing, AClockChangingEveryFrameLooksAsIfDrawnAfresh) {
    SceneObject* c = Canvas();
    Label* clock = Text(c, {540, 600}, {500, 160}, "9.97", 120);
    DrawFrame();
    for (const char* t : {"9.98", "9.99", "10.00", "10.01", "", "10.02", "11.11", "10.03"}) {
        clock->Text = t;
        DrawFrame();
    }
    const std::vector<std::uint8_t> drawn = frame->Pixels;
    EXPECT_GT(CountLit({290, 520, 500, 160}, 128), 500);
    clock->Owner()->SetActive(false);
    Text(c, {540, 600}, {500, 160}, "10.03", 120);
    DrawFrame();
    EXPECT_TRUE(frame->Pixels == drawn) << "the clock's last text differs from the same text drawn afresh";
}

// A running clock's texture is cut into columns with stamps of their own, so a frame draws again
// only the digits that changed; every frame is still the picture a label drawn afresh gives (over
// a see-through card, in a new colour, grown and back, narrower).
TEST_F(HeadlessDrawing, ARunningClockRedrawsOnlyTheDigitsThatChangedAndLooksAsIfDrawnAfresh) {
    struct Look {
        const char* Text;
        Color Tint;
        float Scale;
        bool LastDigitOnly; // the frame before showed the same but for the last digit
    };
    const Color white(1, 1, 1, 1), red(1, 0.2f, 0.2f, 1);
    // (The first two changes draw the whole text: the second is when it is seen to change every frame.)
    const Look looks[] = {{"12.34", white, 1, false}, {"12.35", white, 1, false},  {"12.36", white, 1, false},
                          {"12.37", white, 1, true},  {"12.40", white, 1, false},  {"12.41", red, 1, false},
                          {"12.42", red, 1, true},    {"12.43", red, 1.1f, false}, {"12.44", red, 1, false},
                          {"12.45", red, 1, true},    {"9.99", red, 1, false},     {"9.98", red, 1, false},
                          {"9.97", red, 1, true}};
    Label* clock = nullptr;
    auto build = [&](const Look& look) {
        SceneObject* c = Canvas();
        Image* card = Fill(c, {540, 600}, {640, 260}, Color(0.3f, 0.4f, 0.6f, 0.7f));
        card->CornerRadius = 30;
        clock = Text(c, {540, 600}, {500, 160}, look.Text, 120);
        clock->Tint = look.Tint;
        clock->Owner()->Scale = {look.Scale, look.Scale, 1};
        return c;
    };
    SceneObject* root = build(looks[0]);
    DrawFrame();
    std::vector<std::vector<std::uint8_t>> running;
    for (const Look& look : looks) {
        clock->Text = look.Text;
        clock->Tint = look.Tint;
        clock->Owner()->Scale = {look.Scale, look.Scale, 1};
        DrawFrame();
        running.push_back(frame->Pixels);
        if (!look.LastDigitOnly) continue;
        const auto& redrawn = presenter->Renderer().Redrawn();
        ASSERT_EQ(redrawn.size(), 1u) << look.Text;
        EXPECT_LT(redrawn[0].w, 130) << look.Text << ": more than its last digit drawn again";
    }
    for (std::size_t k = 0; k < std::size(looks); ++k) {
        StartAfresh(root);
        root = build(looks[k]);
        DrawFrame();
        EXPECT_TRUE(frame->Pixels == running[k]) << looks[k].Text << " differs from the same look drawn afresh";
    }
}

// A screen left and visited again draws its texts from what was kept: no new layout, no new
// fitting, and the very same pixels.
TEST_F(HeadlessDrawing, TextsOfAScreenVisitedAgainAreDrawnFromWhatWasKept) {
    auto build = [] {
        SceneObject* c = Canvas();
        Label* fitted = Text(c, {540, 1000}, {500, 160}, "<b>Fitted</b> to its box, over two lines", 120);
        fitted->AutoSize = true;
        fitted->MinFontSize = 20;
        Text(c, {540, 600}, {600, 200}, "PLAY", 90);
        return c;
    };
    SceneObject* screen = build();
    DrawFrame();
    const std::vector<std::uint8_t> first = frame->Pixels;
    auto& labels = presenter->Renderer().Labels();
    const auto renders = labels.Renders(), fits = labels.Fits();
    EXPECT_EQ(renders, 2u);
    EXPECT_EQ(fits, 1u);
    World::Get().Destroy(screen);
    for (std::uint64_t i = 0; i <= engine::draw::LabelTextures::KeepFrames + 1; ++i) DrawFrame(); // the screen is gone
    build();
    DrawFrame();
    EXPECT_EQ(labels.Renders(), renders) << "laid out and drawn again";
    EXPECT_EQ(labels.Fits(), fits);
    EXPECT_TRUE(frame->Pixels == first) << "the screen visited again looks different";
}

// A panel shrunk to nothing (about to grow in) has its texts prepared in the frames before it
// shows, so the frame it starts to grow in lays out nothing; the picture is the one drawn
// without preparing.
TEST_F(HeadlessDrawing, TextsOfAPanelShrunkToNothingArePreparedBeforeItGrows) {
    SceneObject* c = Canvas();
    SceneObject* panel = c->AddChild("Panel");
    panel->Stretch();
    panel->Scale = {0, 0, 1};
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "<b>Step " + std::to_string(i) + "</b> tap the numbers in order. ";
    Label* text = Text(panel, {540, 1170}, {900, 1800}, longText, 120);
    text->AutoSize = true;
    text->MinFontSize = 10;
    Text(panel, {540, 200}, {400, 120}, "CLOSE", 80);
    auto& labels = presenter->Renderer().Labels();
    for (int i = 0; i < 30; ++i) DrawFrame();
    const auto renders = labels.Renders();
    EXPECT_EQ(renders, 2u) << "both texts prepared ahead";
    panel->Scale = {1, 1, 1};
    DrawFrame();
    EXPECT_EQ(labels.Renders(), renders) << "the frame it shows in lays out nothing";
    const std::vector<std::uint8_t> shown = frame->Pixels;

    // The same panel drawn with nothing prepared gives the same picture.
    ASSERT_NO_FATAL_FAILURE(StartAfresh(c));
    SceneObject* again = Canvas();
    Label* same = Text(again, {540, 1170}, {900, 1800}, longText, 120);
    same->AutoSize = true;
    same->MinFontSize = 10;
    Text(again, {540, 200}, {400, 120}, "CLOSE", 80);
    DrawFrame();
    EXPECT_TRUE(frame->Pixels == shown) << "prepared ahead, the panel looks different";
}

// A label told the texts it shows next (a tile's next number) has them made in the frames before
// the change, fitted or not, so the frame that changes the text lays out nothing; the picture is
// the one drawn without preparing.
TEST_F(HeadlessDrawing, ALabelsNextTextIsMadeAheadSoItsChangeLaysOutNothingAndLooksTheSame) {
    SceneObject* c = Canvas();
    Label* fitted = Text(c, {300, 400}, {200, 200}, "07", 150);
    fitted->AutoSize = true;
    fitted->MinFontSize = 20;
    fitted->Upcoming = {"31"};
    Label* plain = Text(c, {700, 400}, {300, 200}, "12", 90);
    plain->Upcoming = {"13", "12", ""}; // its own text and an empty one are nothing to make
    auto& labels = presenter->Renderer().Labels();
    for (int i = 0; i < 30; ++i) DrawFrame();
    const auto renders = labels.Renders();
    EXPECT_EQ(renders, 4u) << "both texts and both next ones";
    fitted->Text = "31";
    plain->Text = "13";
    fitted->Upcoming.clear();
    plain->Upcoming.clear();
    DrawFrame();
    EXPECT_EQ(labels.Renders(), renders) << "the frame the texts change in lays out nothing";
    const std::vector<std::uint8_t> shown = frame->Pixels;

    ASSERT_NO_FATAL_FAILURE(StartAfresh(c));
    SceneObject* again = Canvas();
    Label* same = Text(again, {300, 400}, {200, 200}, "31", 150);
    same->AutoSize = true;
    same->MinFontSize = 20;
    Text(again, {700, 400}, {300, 200}, "13", 90);
    DrawFrame();
    EXPECT_TRUE(frame->Pixels == shown) << "made ahead, the texts look different";
}

// A screen just loaded, made ready ahead (as the window does in the frame that loads it): its
// texts, its see-through framed card and its icon, those of the panel still shrunk to nothing too, so
// the frames it grows in make nothing; the picture is the one drawn without preparing. With no
// time to spare nothing is made ahead.
TEST_F(HeadlessDrawing, AScreenPreparedAheadMakesNothingAsItGrowsInAndLooksTheSame) {
    auto build = [] {
        SceneObject* c = Canvas();
        Text(c, {540, 300}, {900, 200}, "CHOOSE A GAME", 90);
        SceneObject* panel = c->AddChild("Panel");
        panel->Stretch();
        panel->Scale = {0, 0, 1};
        Image* card = Fill(panel, {540, 1170}, {900, 800}, Color(1, 1, 1, 0.4f), "Card");
        card->CornerRadius = 40;
        card->OutlineWidth = 8;
        Image* icon = Fill(panel, {540, 1400}, {200, 200}, Color(0.2f, 0.8f, 0.7f), "Icon");
        icon->Sprite = SpriteId::Grid;
        Text(panel, {540, 1170}, {800, 300}, "Tap 1 to 50 in order", 70);
        return panel;
    };
    auto& scene = presenter->Renderer();
    SceneObject* panel = build();
    scene.PrepareScene(0);
    EXPECT_EQ(scene.Labels().Renders(), 0u) << "no time to spare: nothing made ahead";
    EXPECT_EQ(scene.ShapeTextureCount(), 0u);
    scene.PrepareScene(1e6);
    const auto renders = scene.Labels().Renders();
    const std::size_t shapes = scene.ShapeTextureCount();
    EXPECT_EQ(renders, 2u) << "both texts, the shrunk panel's too";
    EXPECT_GE(shapes, 2u) << "the card and the icon";
    for (float s : {0.02f, 0.3f, 0.7f, 1.0f}) {
        panel->Scale = {s, s, 1};
        DrawFrame();
        EXPECT_EQ(scene.Labels().Renders(), renders) << "growing in at " << s << " laid out a text";
        EXPECT_EQ(scene.ShapeTextureCount(), shapes) << "growing in at " << s << " painted a shape";
    }
    DrawFrame();
    const std::vector<std::uint8_t> shown = frame->Pixels;

    ASSERT_NO_FATAL_FAILURE(StartAfresh(panel->Parent()));
    build()->Scale = {1, 1, 1};
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(frame->Pixels == shown) << "prepared ahead, the screen looks different";
}

// A large text's texture is painted ahead a band of rows a frame; shown before the last band,
// it is painted whole first and looks as it does drawn without preparing.
TEST_F(HeadlessDrawing, APanelShownWhileItsTextIsStillBeingPaintedAheadLooksTheSame) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "<b>Step " + std::to_string(i) + "</b> tap the numbers in order. ";
    auto build = [&](bool shrunk) {
        SceneObject* c = Canvas();
        SceneObject* panel = c->AddChild("Panel");
        panel->Stretch();
        panel->Scale = shrunk ? Vec3{0, 0, 1} : Vec3{1, 1, 1};
        Label* text = Text(panel, {540, 1170}, {900, 1800}, longText, 120);
        text->AutoSize = true;
        text->MinFontSize = 10;
        return panel;
    };
    SceneObject* panel = build(true);
    auto& labels = presenter->Renderer().Labels();
    for (int i = 0; i < 60 && labels.Renders() == 0; ++i) DrawFrame();
    ASSERT_EQ(labels.Renders(), 1u) << "laid out ahead";
    DrawFrame(); // the texture made: its bands still to paint
    DrawFrame();
    panel->Scale = {1, 1, 1};
    DrawFrame();
    const std::vector<std::uint8_t> shown = frame->Pixels;
    ASSERT_NO_FATAL_FAILURE(StartAfresh(panel->Parent()));
    build(false);
    DrawFrame();
    EXPECT_TRUE(frame->Pixels == shown) << "shown while painted ahead, the panel looks different";
}

} // namespace quorrel

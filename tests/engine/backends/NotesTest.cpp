// Notes to the player: what is said when a link cannot be opened and when a share is done on the
// desktop, how long a note stays, and how it is drawn: over the scene, inside the safe area,
// legible, gone after its time, and never met by a tap.
#include "BackendFixture.h"

#include "engine/backends/sdl/ClipboardShare.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "menus/ContrastText.h"

namespace quorrel {

using namespace engine;

namespace {

using NoteTexts = EngineFixture;

// Stands in for the system's link opener. Open returns whatever Answer holds, so one object plays
// both the failing and the working case; it starts out refusing.
class RefusingUrls : public UrlBackend {
public:
    bool Answer = false;
    bool Open(const std::string&) override { return Answer; }
};

// One note is followed through its whole life, then two are shown close together to see which one
// remains.
TEST_F(NoteTexts, ANoteHoldsThenFadesAndTheNewestTakesItsPlace) {
    EXPECT_EQ(Notes::Current(), nullptr);
    Notes::Show("Picture saved and text copied\n/home/player/.cache/quorrel");
    // The note's line break comes out as ": " in the log, which keeps the entry on a single line.
    EXPECT_TRUE(Log::Contains("Picture saved and text copied: /home/player/.cache/quorrel")) << "one log line";
    // Times count from when the note is shown. The values fit a three second life that fades
    // evenly over its last half second: at 2.75 a quarter second is left, 0.25 / 0.5 = 0.5, and at
    // 2.95 it is 0.05 / 0.5 = 0.1.
    const struct {
        double at;
        bool shown;
        float opacity;
    } steps[] = {{0.0, true, 1}, {2.4, true, 1}, {2.75, true, 0.5f}, {2.95, true, 0.1f}, {3.01, false, 0}};
    double now = 0;
    for (const auto& s : steps) {
        // BeginFrame takes the time passed since the last frame, not a clock reading, so each row
        // passes on its distance from the row before, such as 0.35 from 2.4 to 2.75.
        Time::BeginFrame(static_cast<float>(s.at - now));
        now = s.at;
        EXPECT_EQ(Notes::Current() != nullptr, s.shown) << s.at;
        EXPECT_NEAR(Notes::Opacity(), s.opacity, 0.01f) << s.at;
    }
    Notes::Show("Could not open the link");
    // After one second the first note would still be showing, so the next one has to replace it
    // rather than wait its turn.
    Time::BeginFrame(1.0f);
    Notes::Show("Picture saved and text copied\n/tmp");
    ASSERT_NE(Notes::Current(), nullptr);
    EXPECT_EQ(Notes::Current()->Text, "Picture saved and text copied\n/tmp");
    // Replaced and expired notes stay in the record: one from the timed part above and two from
    // here.
    EXPECT_EQ(Notes::Record().size(), 3u);
    Notes::Show(""); // nothing to say: nothing shown
    EXPECT_EQ(Notes::Record().size(), 3u);
}

TEST_F(NoteTexts, ALinkThatCannotBeOpenedSaysSoAndOneThatOpensSaysNothing) {
    RefusingUrls urls;
    Services::SetUrl(&urls);
    Services::OpenUrl("https://example.invalid/rate");
    ASSERT_EQ(Notes::Record().size(), 1u);
    EXPECT_EQ(Notes::Record().back().Text, "Could not open the link");
    EXPECT_TRUE(Log::Contains("Could not open the link"));
    urls.Answer = true;
    Services::OpenUrl("https://example.invalid/about");
    EXPECT_EQ(Notes::Record().size(), 1u);
    // Clears the pointer to the local backend before it goes out of scope, and sets up the case
    // with no backend at all.
    Services::SetUrl(nullptr);
    Services::OpenUrl("https://example.invalid/headless"); // no backend: recorded only
    EXPECT_EQ(Notes::Record().size(), 1u);
}

TEST_F(NoteTexts, TheShareNoteNamesThePicturesFolder) {
    // The file name has a space in it and must be dropped whole, leaving the folder without a
    // trailing slash.
    const ShareRequest request{"/home/player/.cache/quorrel/shared img.png", "", "Quorrel", "text"};
    EXPECT_EQ(sdl::ClipboardShare::NoteText(request, true), "Picture saved and text copied\n/home/player/.cache/quorrel");
    EXPECT_EQ(sdl::ClipboardShare::NoteText(request, false),
              "Picture saved; the text could not be copied\n/home/player/.cache/quorrel");
    Notes::Reset();
    sdl::ClipboardShare().Share(request);
    ASSERT_EQ(Notes::Record().size(), 1u);
    // Both wordings begin with "Picture saved", so this holds whether or not the machine running
    // the test has a clipboard that takes the text.
    EXPECT_EQ(Notes::Record().back().Text.rfind("Picture saved", 0), 0u);
}

class NoteDrawing : public BackendFixture {
protected:
    // A grey screen with a button under the note's card.
    void BuildScreen() {
        World& w = World::Get();
        w.RegisterScene(0, "White", [this](World& world) {
            SceneObject* root = world.CreateRoot("Canvas");
            root->Stretch();
            root->AddComponent<Image>()->Tint = Color{0.4f, 0.4f, 0.4f, 1};
            SceneObject* button = root->AddChild("Button");
            const Rect area = Notes::Area();
            // Place takes a centre, hence the half sizes: the button fills exactly the note's
            // area, so a tap anywhere on the card has the button beneath it.
            button->Place({0, 0}, {area.w, area.h}, {area.x + area.w / 2, area.y + area.h / 2});
            button->AddComponent<Image>()->Tint = Color{0.2f, 0.3f, 0.5f, 1};
            button->AddComponent<Button>()->Clicked = [this] { ++taps; };
        });
        FrameLoop::Boot(0);
        DrawFrame();
    }
    static Color At(const std::array<int, 3>& p) { return Color::FromBytes(p[0], p[1], p[2]); }
    int taps = 0;
};

TEST_F(NoteDrawing, ANoteIsDrawnOverTheSceneLegibleInsideTheSafeAreaAndGoesAfterItsTime) {
    BuildScreen();
    const Rect area = Notes::Area();
    const Rect safe = Screen::SafeArea();
    EXPECT_GE(area.x, safe.x);
    EXPECT_GE(area.y, safe.y);
    EXPECT_LE(area.x + area.w, safe.x + safe.w);
    EXPECT_LE(area.y + area.h, safe.y + safe.h);
    // The minimum grows with pixel density: 48 pixels at 160 dpi, 96 at 320.
    EXPECT_GE(area.h, Screen::Dpi() / 160.0f * 48) << "two lines of text fit";
    // A copy of the picture itself, since later frames change what frame refers to.
    const auto before = *frame;

    Notes::Show("Picture saved and text copied\n/home/player/.cache/quorrel");
    DrawFrame();
    // The card covers the screen beneath; its text reads against it at 4.5:1 at least.
    Color darkest{1, 1, 1, 1}, lightest{0, 0, 0, 1};
    int changed = 0, samples = 0;
    // Samples every second pixel and stays 4 rows and 40 columns inside the area, away from the
    // card's edges.
    for (int y = static_cast<int>(area.y) + 4; y < static_cast<int>(area.y + area.h) - 4; y += 2)
        for (int x = static_cast<int>(area.x) + 40; x < static_cast<int>(area.x + area.w) - 40; x += 2) {
            const Color c = At(Pixel(x, y));
            // The two start at the opposite extremes, white and black, so the first samples pull
            // them to colours really on the card. They end as its background and its text,
            // whichever of those is the lighter.
            if (ContrastText::Luminance(c) < ContrastText::Luminance(darkest)) darkest = c;
            if (ContrastText::Luminance(c) > ContrastText::Luminance(lightest)) lightest = c;
            // Scene rows count from the bottom and stored rows from the top, so y = 0 is the last
            // stored row. The index lands on a pixel's first byte, so only red is compared.
            const std::size_t i = (static_cast<std::size_t>(frame->Height - 1 - y) * frame->Width + x) * 3;
            changed += before.Pixels[i] != frame->Pixels[i];
            ++samples;
        }
    EXPECT_GE(ContrastText::Contrast(lightest, darkest), 4.5f);
    // A tenth may match by chance, where the card or its text has the same red as what was there
    // before.
    EXPECT_GT(changed, samples * 9 / 10) << "the card lies over the scene";
    EXPECT_GE(ContrastText::Contrast(Notes::Ink, Notes::Card), 4.5f);

    // A tap where the note lies reaches the scene below it.
    EXPECT_EQ(EventSystem::HitTest({area.x + area.w / 2, area.y + area.h / 2}), World::Get().FindByName("Button"));
    // The tap is only queued here; the next frame delivers it to the button.
    Input::QueueTap({area.x + area.w / 2, area.y + area.h / 2});
    DrawFrame();
    EXPECT_EQ(taps, 1);

    for (int i = 0; i < 200; ++i) DrawFrame(); // about three seconds
    EXPECT_EQ(Notes::Current(), nullptr);
    // Compares the whole picture, so neither the note nor the tap may leave a trace on the screen.
    EXPECT_TRUE(before.Pixels == frame->Pixels) << "the note is gone, the screen as it was";
}

} // namespace

} // namespace quorrel

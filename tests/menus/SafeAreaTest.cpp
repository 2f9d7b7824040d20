// Safe-area panels: anchors from the safe area, and a refit within one frame of a change.
#include "support/EngineFixture.h"

#include "engine/core/Screen.h"
#include "menus/SafeAreaDetection.h"
#include "menus/SafeAreaPanel.h"

#include <string>

namespace quorrel {

using namespace engine;

namespace {

// Puts the default profile in place before and after each test, so a safe area set through
// UseSafeArea does not carry over into the next one.
class SafeArea : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetProfile(Screen::Default());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::SetProfile(Screen::Default());
    }
    // Copies the current profile and replaces only its safe area, so the screen keeps the size
    // that the expected fractions divide by.
    static void UseSafeArea(Rect area) {
        DeviceProfile p = Screen::Profile();
        p.SafeArea = area;
        Screen::SetProfile(p);
    }
    // A scene with a full-screen canvas holding a panel, and optionally a detector.
    static void Boot(bool withDetector) {
        // The flag is captured by value because the builder outlives this call: a test that boots
        // scene 0 again runs it a second time.
        World::Get().RegisterScene(0, "S", [withDetector](World& w) {
            auto* canvas = w.CreateRoot("Canvas");
            canvas->Stretch();
            if (withDetector) canvas->AddComponent<SafeAreaDetection>();
            auto* panel = canvas->AddChild("SafePanel");
            panel->Stretch();
            panel->AddComponent<SafeAreaPanel>();
        });
        FrameLoop::Boot(0);
    }
    static SceneObject* Panel() { return World::Get().FindByName("SafePanel"); }
};

struct AnchorCase {
    Rect area;
    Vec2 min, max;
};
// How a case reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << "safe area " << c.area.x << ',' << c.area.y << ' ' << c.area.w << 'x' << c.area.h;
}

class SafeAreaAnchors : public SafeArea, public ::testing::WithParamInterface<AnchorCase> {};

// The area is set before the boot and there is no detector, so the panel has to fit itself as it
// starts, without a change event.
TEST_P(SafeAreaAnchors, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    const AnchorCase c = GetParam();
    UseSafeArea(c.area);
    Boot(false);
    EXPECT_FLOAT_EQ(Panel()->AnchorMin.x, c.min.x);
    EXPECT_FLOAT_EQ(Panel()->AnchorMin.y, c.min.y);
    EXPECT_FLOAT_EQ(Panel()->AnchorMax.x, c.max.x);
    EXPECT_FLOAT_EQ(Panel()->AnchorMax.y, c.max.y);
    Rect onScreen = Panel()->ScreenRect();
    EXPECT_NEAR(onScreen.y, c.area.y, 1e-2) << "zero offsets cover exactly the safe area";
    EXPECT_NEAR(onScreen.h, c.area.h, 1e-2);
}

// Names are matched to the cases by position, and the index is not checked: a case added to the
// list below needs its name here, in the same order.
std::string AreaName(std::size_t i) {
    static const char* const names[] = {"WholeScreen", "ShortAtTheTop", "Notched"};
    return names[i];
}

// The upper anchor comes from the area's far edge, not its height: in the last case 60 + 2170 =
// 2230, so the panel spans 60/2340 to 2230/2340.
INSTANTIATE_TEST_SUITE_P(Areas, SafeAreaAnchors,
                         ::testing::Values(AnchorCase{{0, 0, 1080, 2340}, {0, 0}, {1, 1}},
                                           AnchorCase{{0, 0, 1080, 2260}, {0, 0}, {1, 2260 / 2340.0f}},
                                           AnchorCase{{0, 60, 1080, 2170}, {0, 60 / 2340.0f}, {1, 2230 / 2340.0f}}),
                         [](const auto& info) { return AreaName(info.index); });

TEST_F(SafeArea, AChangeRefitsEveryEnabledPanelWithinOneFrameAndOnlyOnChange) {
    UseSafeArea({0, 0, 1080, 2340});
    Boot(true);
    int raised = 0;
    auto token = SafeAreaDetection::OnSafeAreaChanged.Subscribe([&](Rect) { ++raised; });
    Frames(3);
    EXPECT_EQ(raised, 0) << "nothing on the first frames while the area stays";

    UseSafeArea({0, 60, 1080, 2170});
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Panel()->AnchorMin.y, 60 / 2340.0f);
    EXPECT_FLOAT_EQ(Panel()->AnchorMax.y, 2230 / 2340.0f);

    // A disabled panel keeps its anchors; enabled again, it follows the next change.
    SceneObject* panel = Panel();
    // The detector sits on the canvas and still raises the event, so the count reaches 2 while the
    // panel's left anchor stays 0 instead of 40/1080.
    panel->SetActive(false);
    UseSafeArea({40, 0, 1000, 2340});
    Frames(1);
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(panel->AnchorMin.x, 0);
    panel->SetActive(true);
    // Only the height differs from the previous area, yet the left anchor is expected at 40/1080
    // too: the refit takes in the change missed while disabled.
    UseSafeArea({40, 0, 1000, 2300});
    Frames(1);
    EXPECT_FLOAT_EQ(Panel()->AnchorMin.x, 40 / 1080.0f);
    EXPECT_FLOAT_EQ(Panel()->AnchorMax.y, 2300 / 2340.0f);
    // The event is static and the handler holds a reference to the local counter, so it must be
    // removed before the test returns.
    SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(token);
}

// The panel is the only subscriber here, so a count of 2 after the second boot would mean the old
// scene's panel was still registered.
TEST_F(SafeArea, PanelsLeaveTheSharedEventWithTheirScene) {
    Boot(true);
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.HandlerCount(), 1u);
    FrameLoop::Boot(0); // the scene again: the old panel is gone, the new one subscribed
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.HandlerCount(), 1u);
    World::Get().Clear();
    EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.HandlerCount(), 0u);
}

} // namespace

} // namespace quorrel

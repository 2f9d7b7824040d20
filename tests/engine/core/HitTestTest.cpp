// Hit testing and click delivery.
#include "support/EngineFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace quorrel {

using namespace engine;

namespace {

// Places plain boxes on an empty booted scene and checks which object a screen point hits and
// which handler then gets the click. Hit tests are asked directly, while pointer events are queued
// and their effect is read after a frame has run. Handlers write into locals of the test or into
// HitReader, so each test sees just its own clicks. The last test leaves input aside and checks
// the rectangles that anchors and pivots produce.
class Clicks : public EngineFixture, public ::testing::WithParamInterface<int> {};

// A handler that remembers what was hit, like a tile reading the label under the pointer.
class HitReader : public Component, public ClickHandler {
public:
    std::string lastHit;
    void OnClick(const PointerEvent& e) override { lastHit = e.Hit ? e.Hit->Name : "(none)"; }
};

// With both anchors on {0, 0}, Size is the real size and Offset a position that does not depend on
// the parent's size. The tests count on Offset being the centre: {500, 500} with size {200, 200}
// covers 400 to 600 on both axes. The Image is what makes the object a raycast target.
SceneObject* Box(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
    auto* o = parent ? parent->AddChild(name) : World::Get().CreateRoot(name);
    o->AnchorMin = o->AnchorMax = {0, 0};
    o->Offset = at;
    o->Size = size;
    o->AddComponent<Image>();
    return o;
}

TEST_F(Clicks, TheTopmostTargetWinsAndInactiveOrCollapsedObjectsAreNotHit) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    auto* below = Box(nullptr, "Below", {500, 500}, {400, 400});
    auto* above = Box(nullptr, "Above", {500, 500}, {200, 200});
    EXPECT_EQ(EventSystem::HitTest({500, 500}), above);
    // x = 650 lies outside Above (400 to 600) but inside Below (300 to 700).
    EXPECT_EQ(EventSystem::HitTest({650, 500}), below);
    above->SetActive(false);
    EXPECT_EQ(EventSystem::HitTest({500, 500}), below);
    above->SetActive(true);
    // The object is active again here, so the miss comes from the zero scale alone.
    above->Scale = {0, 0, 1};
    EXPECT_EQ(EventSystem::HitTest({500, 500}), below);
    // Restored before the flag is cleared, otherwise the zero scale would still explain the miss.
    above->Scale = {1, 1, 1};
    above->GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(EventSystem::HitTest({500, 500}), below);
    EXPECT_EQ(EventSystem::HitTest({10, 10}), nullptr);
}

TEST_F(Clicks, ScaleAndRotationChangeWhatIsHit) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    // Covers x 300 to 700 and y 480 to 520. Turned by 90 degrees the ranges swap, so {500, 650}
    // becomes a hit and {650, 500} a miss.
    auto* bar = Box(nullptr, "Bar", {500, 500}, {400, 40});
    EXPECT_EQ(EventSystem::HitTest({500, 650}), nullptr);
    bar->Rotation = 90;
    EXPECT_EQ(EventSystem::HitTest({500, 650}), bar);
    EXPECT_EQ(EventSystem::HitTest({650, 500}), nullptr);
    bar->Rotation = 0;
    // The width becomes 800, so the bar spans x 100 to 900 and 850 is inside; at scale 1 it would
    // end at 700. The negative sign must not turn the area inside out and make it unhittable.
    bar->Scale = {-2, 1, 1}; // mirrored and wider
    EXPECT_EQ(EventSystem::HitTest({850, 500}), bar);
}

TEST_F(Clicks, ALabelInsideAButtonDeliversTheClickToTheButtonWithTheLabelAsHit) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    auto* tile = Box(nullptr, "Tile", {500, 500}, {200, 200});
    auto* reader = tile->AddComponent<HitReader>();
    auto* label = tile->AddChild("Number");
    // The label covers the tile and is the topmost target. It has no click handler, so the click
    // climbs to the tile's HitReader while the event still names the label as the hit.
    label->Stretch();
    label->AddComponent<Label>()->Text = "7";
    Input::QueueTap({500, 500});
    Frames(1);
    EXPECT_EQ(reader->lastHit, "Number");

    int clicks = 0;
    auto* button = Box(nullptr, "Play", {200, 200}, {200, 200});
    button->AddComponent<Button>()->Clicked = [&] { ++clicks; };
    Input::QueueTap({200, 200});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Selected(), button) << "the last button pressed is selected";
}

TEST_F(Clicks, APressAndAReleaseOnDifferentHandlersIsNoClick) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    int a = 0, b = 0;
    Box(nullptr, "A", {200, 200}, {200, 200})->AddComponent<Button>()->Clicked = [&] { ++a; };
    Box(nullptr, "B", {600, 200}, {200, 200})->AddComponent<Button>()->Clicked = [&] { ++b; };
    // A covers x 100 to 300 and B 500 to 700, so the press and the release each land squarely on a
    // button. The counters only grow, so a sum of 0 proves that neither button was clicked.
    Input::QueuePointerDown({200, 200});
    Input::QueuePointerUp({600, 200});
    Frames(1);
    EXPECT_EQ(a + b, 0);
}

// Each finger presses and releases on its own: overlapping touches on different buttons are a
// click each; a finger that slides off, or that the system takes over, is none.
TEST_F(Clicks, EveryFingerPressesAndReleasesOnItsOwn) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    // The centres are 400 apart and the buttons 200 wide, so no point belongs to two of them.
    const Vec2 at[] = {{200, 200}, {600, 200}, {200, 600}};
    std::string clicked;
    // The index is captured by value because it changes and ends with the loop; the string is
    // shared by reference, so its letters record the order of the clicks.
    for (int i = 0; i < 3; ++i)
        Box(nullptr, std::string(1, static_cast<char>('A' + i)), at[i], {200, 200})->AddComponent<Button>()->Clicked =
            [&clicked, i] { clicked += static_cast<char>('A' + i); };
    // Steps: finger number (1 to 3; 0 is the mouse), 'd'own / 'u'p / 'c'ancel, on button 0 to 2.
    struct Step {
        int finger;
        char what;
        // Ignored for 'c', since a cancel is queued with the finger number alone.
        int on;
    };
    // The expected letters follow the order of releases, not of presses: lifting from buttons 1,
    // 2, 0 gives "BCA". In the slide-off case finger 1 lifts over button 1 while finger 2 holds
    // it, and still just finger 2's own release counts, giving "B".
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* clicks;
    } cases[] = {
        {"two thumbs, the first lifts first", {{1, 'd', 0}, {2, 'd', 1}, {1, 'u', 0}, {2, 'u', 1}}, "AB"},
        {"two thumbs, the second lifts first", {{1, 'd', 0}, {2, 'd', 1}, {2, 'u', 1}, {1, 'u', 0}}, "BA"},
        {"three fingers, all down at once", {{1, 'd', 0}, {2, 'd', 1}, {3, 'd', 2}, {2, 'u', 1}, {3, 'u', 2}, {1, 'u', 0}}, "BCA"},
        {"three fingers, rolling", {{1, 'd', 0}, {2, 'd', 1}, {1, 'u', 0}, {3, 'd', 2}, {2, 'u', 1}, {3, 'u', 2}}, "ABC"},
        {"two fingers on one button", {{1, 'd', 0}, {2, 'd', 0}, {1, 'u', 0}, {2, 'u', 0}}, "AA"},
        {"a finger slides off while another taps", {{1, 'd', 0}, {2, 'd', 1}, {1, 'u', 1}, {2, 'u', 1}}, "B"},
        {"the mouse and a finger", {{0, 'd', 2}, {1, 'd', 0}, {0, 'u', 2}, {1, 'u', 0}}, "CA"},
        {"a cancelled finger", {{1, 'd', 0}, {2, 'd', 1}, {1, 'c', 0}, {2, 'u', 1}, {1, 'u', 0}}, "B"},
        {"a release never pressed", {{2, 'u', 1}, {1, 'd', 0}, {1, 'u', 0}}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        // The whole sequence is queued before one frame runs, so the frame has to handle the
        // events one by one in queue order.
        for (const Step& s : c.steps) {
            if (s.what == 'd') Input::QueuePointerDown(at[s.on], s.finger);
            else if (s.what == 'u') Input::QueuePointerUp(at[s.on], s.finger);
            else Input::QueuePointerCancel(s.finger);
        }
        Frames(1);
        EXPECT_EQ(clicked, c.clicks);
        // Slid-off and cancelled fingers must be forgotten too, because the next case reuses the
        // same finger numbers.
        EXPECT_EQ(EventSystem::PointersDown(), 0);
    }
    // The same, one event a frame: a finger held over frames still counts when it lifts.
    clicked.clear();
    for (const Step& s : {Step{1, 'd', 0}, Step{2, 'd', 1}, Step{3, 'd', 2}, Step{1, 'u', 0}, Step{3, 'u', 2}, Step{2, 'u', 1}}) {
        if (s.what == 'd') Input::QueuePointerDown(at[s.on], s.finger);
        else Input::QueuePointerUp(at[s.on], s.finger);
        Frames(1);
    }
    EXPECT_EQ(clicked, "ACB");
}

TEST_F(Clicks, AnchorsPlaceChildrenInsideTheirParent) {
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    auto* panel = World::Get().CreateRoot("Panel");
    // On the 1080 by 2340 screen these insets leave a panel of 880 by 1940.
    panel->Stretch(100, 200, 100, 200);
    auto* corner = panel->AddChild("Corner");
    corner->Place({1, 1}, {50, 50});
    // Anchor and pivot both at {1, 1} pin the child's far corner to the panel's far corner, at 980
    // and 2140.
    corner->Pivot = {1, 1};
    Rect r = corner->ScreenRect();
    EXPECT_FLOAT_EQ(r.x + r.w, 1080 - 100);
    EXPECT_FLOAT_EQ(r.y + r.h, 2340 - 200);
    panel->SetWorldPosition({0, 0});
    // With the panel centred on x = 0 its right edge is at 880 / 2 = 440. The child is 50 wide, so
    // its left edge plus 50 must give the same value, which shows that children follow a moved
    // parent.
    EXPECT_FLOAT_EQ(corner->ScreenRect().x + 50, (1080 - 200) / 2.0f);
}

} // namespace

} // namespace quorrel

// Component lifecycle across scene loads, and loads asked for inside handlers.
#include "support/EngineFixture.h"

#include "engine/core/Component.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorrel {

using namespace engine;

namespace {

// Components append their name and callback to this one list, and the tests compare positions in
// it to pin down the order in which the world wakes, starts, updates, disables and destroys them.
// The fixture empties the list and registers two scenes, the first of which asks for the second in
// its first update. A test boots a scene, may run frames or load directly, and then looks entries
// up with IndexOf. Other components take a click or throw, to show how the frame copes with both.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void Awake() override { calls.push_back(name + ".Awake"); }
    void OnEnable() override { calls.push_back(name + ".OnEnable"); }
    void Start() override { calls.push_back(name + ".Start"); }
    // Just the first update is recorded, which keeps the list short over several frames.
    void Update() override {
        if (!updated) calls.push_back(name + ".Update");
        updated = true;
        if (loadOnUpdate >= 0) {
            World::Get().LoadScene(loadOnUpdate);
            // Recorded after LoadScene returns, so the entry shows that the call merely notes the
            // request and the component lives on.
            calls.push_back(name + ".asked");
            // Reset so that the load is asked for once.
            loadOnUpdate = -1;
        }
    }
    void OnDisable() override { calls.push_back(name + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name + ".OnDestroy"); }
    // The scene index to ask for in the next update; a negative value asks for nothing.
    int loadOnUpdate = -1;

private:
    std::string name;
    bool updated = false;
};

// A button whose click needs what its Start set up, and whose click makes a new component.
class StartedButton : public Component, public ClickHandler {
public:
    void Start() override {
        calls.push_back("button.Start");
        ready = true;
    }
    void OnClick(const PointerEvent&) override {
        // A click that comes too early leaves a different text, so the lookup of "button.Click"
        // fails and the printed list shows why.
        calls.push_back(ready ? "button.Click" : "button.Click before Start");
        Owner()->AddComponent<Recorder>("made");
    }

private:
    bool ready = false;
};

// Gives the first match, or the largest size_t when the call is absent. In EXPECT_LT an absent
// left side therefore fails, but an absent right side passes, so a call that must have happened on
// the right needs its own check.
std::size_t IndexOf(const std::string& call) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == call) return i;
    return static_cast<std::size_t>(-1);
}

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and would otherwise carry entries over from the test before.
        calls.clear();
        World::Get().RegisterScene(0, "First", [](World& w) {
            auto* a = w.CreateRoot("A");
            // Any frame run in scene 0 ends in scene 1, so tests that need scene 0 to stay boot it
            // without running a frame.
            a->AddComponent<Recorder>("a")->loadOnUpdate = 1;
            a->AddChild("B")->AddComponent<Recorder>("b");
            auto* hidden = w.CreateRoot("Hidden");
            // Deactivated before the component is added, so that adding it does not wake it.
            hidden->SetActive(false);
            hidden->AddComponent<Recorder>("hidden");
        });
        World::Get().RegisterScene(1, "Second", [](World& w) { w.CreateRoot("C")->AddComponent<Recorder>("c"); });
    }
};

TEST_F(Lifecycle, EveryAwakeBeforeAnyStartAndEveryStartBeforeTheFirstUpdate) {
    FrameLoop::Boot(0);
    Frames(1);
    for (const char* first : {"a.Awake", "b.Awake"})
        for (const char* later : {"a.Start", "b.Start", "a.Update", "b.Update"})
            EXPECT_LT(IndexOf(first), IndexOf(later)) << first << " before " << later;
    // a updates before b, so comparing with a.Update is enough to show that both starts come
    // before any update in the scene.
    for (const char* start : {"a.Start", "b.Start"})
        EXPECT_LT(IndexOf(start), IndexOf("a.Update")) << start;
    EXPECT_EQ(IndexOf("hidden.Awake"), static_cast<std::size_t>(-1)) << "an inactive object is not woken";
}

TEST_F(Lifecycle, ALoadAskedInAnUpdateHappensAtTheEndOfTheFrameAfterTheOldSceneEnds) {
    FrameLoop::Boot(0);
    Frames(1);
    // Asked during the frame: b still updated in the same frame, the new scene only after it.
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 1);
    // b updates after the request was made, so the old scene finishes its frame before it is torn
    // down.
    EXPECT_LT(IndexOf("a.asked"), IndexOf("b.Update"));
    EXPECT_LT(IndexOf("b.Update"), IndexOf("a.OnDestroy"));
    EXPECT_LT(IndexOf("a.OnDisable"), IndexOf("a.OnDestroy"));
    EXPECT_LT(IndexOf("b.OnDestroy"), IndexOf("c.Awake"));
    EXPECT_EQ(IndexOf("c.Start"), static_cast<std::size_t>(-1)) << "Start waits for the next frame";
    // The second frame is the new scene's first: it runs the Start that the load left pending.
    Frames(1);
    EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));
}

TEST_F(Lifecycle, ATapInTheFirstFrameMeetsAStartedComponentAndWhatItMakesStartsInThatFrame) {
    // A scene of its own, because scene 0 would load another at the end of the frame.
    World::Get().RegisterScene(2, "Button", [](World& w) {
        auto* b = w.CreateRoot("Button");
        b->AnchorMin = b->AnchorMax = {0, 0};
        b->Offset = {300, 300};
        b->Size = {200, 200};
        b->AddComponent<Image>();
        b->AddComponent<StartedButton>();
    });
    FrameLoop::Boot(2);
    // Queued before any frame has run, so the frame must run Start before it delivers input. The
    // expected order is button.Start, button.Click, made.Awake, made.Start, made.Update, all
    // within one frame.
    Input::QueueTap({300, 300});
    Frames(1);
    ASSERT_NE(IndexOf("button.Click"), static_cast<std::size_t>(-1)) << ::testing::PrintToString(calls);
    EXPECT_LT(IndexOf("button.Start"), IndexOf("button.Click"));
    EXPECT_LT(IndexOf("button.Click"), IndexOf("made.Awake"));
    ASSERT_NE(IndexOf("made.Update"), static_cast<std::size_t>(-1)) << "made by the click, updated in its frame";
    EXPECT_LT(IndexOf("made.Start"), IndexOf("made.Update"));
}

TEST_F(Lifecycle, ActivationWakesAndDeactivationDisables) {
    FrameLoop::Boot(0);
    SceneObject* hidden = World::Get().FindByName("A"); // find only sees active objects
    ASSERT_NE(hidden, nullptr);
    // Walk reaches inactive objects as well; the pointer holds A until the visit to Hidden
    // replaces it.
    World::Get().Walk([&](SceneObject* o) { if (o->Name == "Hidden") hidden = o; });
    // Awake and OnEnable run inside this call, as no frame is run in this test.
    hidden->SetActive(true);
    EXPECT_LT(IndexOf("hidden.Awake"), IndexOf("hidden.OnEnable"));
    hidden->SetActive(false);
    EXPECT_NE(IndexOf("hidden.OnDisable"), static_cast<std::size_t>(-1));
    EXPECT_EQ(IndexOf("hidden.Start"), static_cast<std::size_t>(-1)) << "never active at a frame start";
}

TEST_F(Lifecycle, KeptObjectsSurviveLoadsAndFindingSeesThem) {
    FrameLoop::Boot(0);
    auto* keeper = World::Get().CreateRoot("Keeper");
    keeper->Tag = "Service";
    World::Get().KeepAcrossLoads(keeper);
    // Loads at once instead of at the end of a frame, so the results can be read on the next line.
    World::Get().LoadSceneNow(1);
    EXPECT_EQ(World::Get().FindWithTag("Service"), keeper);
    EXPECT_EQ(World::Get().FindByName("A"), nullptr);
    // a and b went with scene 0 and the keeper has no Recorder, so what is found belongs to the
    // new scene.
    EXPECT_NE(World::Get().FindComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, AnUnknownSceneIndexKeepsTheCurrentScene) {
    FrameLoop::Boot(0);
    // Just 0 and 1 are registered; the failed load must leave the running scene untouched and log
    // the index.
    World::Get().LoadSceneNow(9);
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 0);
    EXPECT_TRUE(Log::Contains("no scene 9"));
}

// A component whose Update and layout fail (a standard error or anything else) on the first call.
class Failing : public Component, public LayoutElement {
public:
    Failing(std::string n, bool standard) : name(std::move(n)), standard(standard) {}
    void Update() override {
        // Recorded before the throw, so the list proves the call was made even though it failed.
        calls.push_back(name + ".Update");
        Fail();
    }
    void ApplyLayout() override {
        calls.push_back(name + ".Layout");
        Fail();
    }

private:
    void Fail() const {
        if (standard) throw std::runtime_error(name + " broke");
        // An int is not a std::exception, so the frame needs a catch for everything, and there is
        // no message text to log.
        throw 7;
    }
    std::string name;
    bool standard;
};

TEST_F(Lifecycle, AFailingUpdateOrLayoutIsLoggedAndTheOthersStillRunOnce) {
    // Each failing component is followed by a healthy one, mid after first and last after odd, so
    // a failure that stopped the pass would leave an entry missing.
    World::Get().RegisterScene(2, "Failing", [](World& w) {
        auto* root = w.CreateRoot("Root");
        root->AddComponent<Failing>("first", true);
        root->AddChild("Mid")->AddComponent<Recorder>("mid");
        root->AddChild("Odd")->AddComponent<Failing>("odd", false);
        w.CreateRoot("Last")->AddComponent<Recorder>("last");
    });
    FrameLoop::Boot(2);
    Log::Clear();
    // Drops what booting recorded, so the counts cover this one frame.
    calls.clear();
    Frames(1);
    for (const char* call : {"first.Update", "mid.Update", "odd.Update", "last.Update", "first.Layout", "odd.Layout"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 1) << call;
    EXPECT_LT(IndexOf("first.Update"), IndexOf("mid.Update"));
    EXPECT_LT(IndexOf("odd.Update"), IndexOf("last.Update"));
    // The log names the object, Root, not the component's own "first", and adds the exception's
    // text when it has one.
    EXPECT_TRUE(Log::Contains("Update failed on Root: first broke"));
    EXPECT_TRUE(Log::Contains("Update failed on Odd"));
    EXPECT_TRUE(Log::Contains("Layout failed on Root: first broke"));
    EXPECT_TRUE(Log::Contains("Layout failed on Odd"));
}

} // namespace

} // namespace quorrel

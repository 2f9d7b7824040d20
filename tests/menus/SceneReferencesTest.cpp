// One policy for the references a scene hands its controller: every scene set-up hands over all
// of them (nothing is logged), and a controller left without them logs each missing one once, as
// "Null Object: Controller.field", when it wakes, then passes over them quietly as it runs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/References.h"
#include "engine/platform/Preferences.h"
#include "lobby/ModeMenuUIManager.h"
#include "menus/SelectGameUIManager.h"
#include "menus/UIManager.h"
#include "play/GameManager.h"
#include "progress/ProgressManager.h"
#include "results/HighscoreManager.h"
#include "results/ScoreManager.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

namespace {

int NullObjectLines(const std::string& fragment) {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
        n += line.IsError && line.Text.find("Null Object") != std::string::npos &&
             line.Text.find(fragment) != std::string::npos;
    return n;
}

class SceneReferences : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Preferences::Open(folder.String());
    }
    TempFolder folder{"references"};
};

using LogMissingReferences = EngineFixture;

TEST_F(LogMissingReferences, NamesEachMissingFieldOfItsOwnerAsWritten) {
    engine::Ref<engine::Label> Title, Body;
    std::shared_ptr<int> Close = std::make_shared<int>(1);
    EXPECT_EQ(CHECK_REFERENCES("Panel", Title, Close, Body), 2);
    EXPECT_EQ(CHECK_REFERENCES("Panel", Close), 0);
    EXPECT_EQ(NullObjectLines(""), 2);
    EXPECT_TRUE(engine::Log::Contains("Null Object: Panel.Title"));
    EXPECT_TRUE(engine::Log::Contains("Null Object: Panel.Body"));
    engine::Log::Clear();
}

TEST_F(SceneReferences, EverySceneHandsItsControllerAllItsReferences) {
    quorrel::RegisterScenes();
    for (int scene = 0; scene <= 6; ++scene) {
        engine::Log::Clear();
        engine::FrameLoop::Boot(scene);
        Seconds(2);
        EXPECT_EQ(NullObjectLines(""), 0) << "scene " << scene;
    }
}

struct Bare {
    const char* Owner;
    int Fields; // references the scene would hand over
    std::function<void(engine::SceneObject*)> Add;
    int Found = 0; // objects the controller looks up itself (the result's tagged panels), logged as it fills
};

template <class C>
std::function<void(engine::SceneObject*)> Adds() {
    return [](engine::SceneObject* o) { o->AddComponent<C>(); };
}

TEST_F(SceneReferences, AControllerWithoutItsReferencesLogsEachOnceAndGoesOn) {
    const Bare cases[] = {
        {"GameManager", 11, Adds<GameManager>()},         {"UIManager", 9, Adds<UIManager>()},
        {"ModeMenuUIManager", 7, Adds<ModeMenuUIManager>()}, {"SelectGameUIManager", 3, Adds<SelectGameUIManager>()},
        {"ScoreManager", 8, Adds<ScoreManager>(), 3},       {"HighscoreManager", 8, Adds<HighscoreManager>()},
        {"ProgressManager", 23, Adds<ProgressManager>()},
    };
    for (const Bare& c : cases) {
        SCOPED_TRACE(c.Owner);
        ResetEngine();
        engine::Preferences::Open(folder.String());
        engine::World::Get().RegisterScene(0, "Bare", [&c](engine::World& w) { c.Add(w.CreateRoot(c.Owner)); });
        engine::FrameLoop::Boot(0);
        Seconds(3);
        // A press of the back key and a while longer: what the controller does without its
        // objects it does quietly.
        engine::Input::QueueBackKey();
        Seconds(2);
        EXPECT_EQ(NullObjectLines(std::string(c.Owner) + "."), c.Fields);
        EXPECT_EQ(NullObjectLines(""), c.Fields + c.Found) << "nothing else is logged as missing";
    }
}

} // namespace

} // namespace quorrel

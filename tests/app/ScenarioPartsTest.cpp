// The pieces of the scenario runner on their own: splitting lines into words, selectors over a
// small world, and expectations on one object.
#include "app/ScenarioExpectation.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioSelector.h"
#include "app/ScenarioTestScene.h"
#include "support/EngineFixture.h"

#include <sstream>

namespace quorrel {

namespace {

TEST(ScenarioScriptSplit, QuotesEscapesAndComments) {
    struct Case {
        std::string Line;
        std::vector<std::string> Words;
    } cases[] = {
        {"tap \"text=PLAY AGAIN\"", {"tap", "text=PLAY AGAIN"}},
        {"tap text=\"PLAY AGAIN\"  # quoted inside a word", {"tap", "text=PLAY AGAIN"}},
        {"expect X text == \"a\\nb\"", {"expect", "X", "text", "==", "a\nb"}},
        {"expect X text == \"say \\\"hi\\\" \\\\ \\t\"", {"expect", "X", "text", "==", "say \"hi\" \\ \\t"}},
        {"expect X text == \"\"", {"expect", "X", "text", "==", ""}},
        {"tap \"#3\" # a comment", {"tap", "#3"}},
        {"\twait   1\r", {"wait", "1"}},
        {"   # only a comment", {}},
        {"", {}},
    };
    for (auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(quorrel::ScenarioScript::Split(c.Line, words, error)) << c.Line << ": " << error;
        EXPECT_EQ(words, c.Words) << c.Line;
    }
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(quorrel::ScenarioScript::Split("tap \"open # not a comment", words, error));
}

class ScenarioSelectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scenario_test::Register();
        engine::FrameLoop::Boot(scenario_test::SceneIndex);
    }
    // The path of what the selector selects, "" for nothing; with anyState hidden objects count too.
    static std::string Pick(const std::string& text, bool anyState = false) {
        std::string error;
        auto sel = quorrel::ScenarioSelector::Parse(text, error);
        EXPECT_TRUE(sel) << text << ": " << error;
        if (!sel) return "?";
        engine::SceneObject* o = anyState ? sel->FindAnyState() : sel->Find();
        if (!o) return "";
        // Tiles share a name: tell them apart by their number.
        std::string path = o->Path();
        if (o->Name == "Tile") path += "#" + o->Find("Number")->GetComponent<engine::Label>()->Text;
        return path;
    }
};

TEST_F(ScenarioSelectorTest, TheFirstVisibleMatchInDepthFirstOrder) {
    struct Case {
        std::string Selector;
        bool AnyState;
        std::string Path;
    } cases[] = {
        {"PlusButton", false, "Canvas/PlusButton"},
        {"Tile", false, "Canvas/Board/Tile#3"},            // the hidden and the collapsed tile are passed over
        {"Tile", true, "Canvas/Board/Tile#3"},             // a visible match still wins
        {"Canvas/Board/Tile", false, "Canvas/Board/Tile#3"},
        {"Board/Tile", false, ""},                         // a path starts at a root
        {"Board>Tile", false, "Canvas/Board/Tile#3"},
        {"Canvas>Board/Tile", false, "Canvas/Board/Tile#3"}, // inside a scope, from its children
        {"Canvas>Tile/Number", false, ""},
        {"text=PLUS", false, "Canvas/PlusButton/Label"},   // tags removed
        {"text=<b>PLUS</b>", false, ""},
        {"text=PLU", false, ""},                           // exactly the text
        {"Board>text=3", false, "Canvas/Board/Tile/Number"},
        {"PlusButton>text=3", false, ""},
        {"text=1", false, ""},                             // on the hidden tile
        {"text=1", true, "Canvas/Board/Tile/Number"},
        {"text=a>b", false, "Canvas/Arrow"},               // text= runs to the end
        {"Canvas>Board>text=2", false, "Canvas/Board/Tile/Number"},
        {"Cover", false, ""},
        {"Cover", true, "Canvas/Cover"},
        {"Overlay", false, "Overlay"},                     // kept across loads
        {"Nowhere", true, ""},
    };
    for (auto& c : cases) EXPECT_EQ(Pick(c.Selector, c.AnyState), c.Path) << c.Selector << (c.AnyState ? " (any state)" : "");
}

// Found by fuzzing: a message quoting a word with a line feed or a control byte spanned lines.
TEST(ScenarioScriptParse, AMessageStaysOneLineWhateverTheScriptHolds) {
    std::istringstream in("wait 1\n\"odd\\ncommand\x01\" now\n");
    quorrel::ScenarioScript script;
    std::string error;
    ASSERT_FALSE(quorrel::ScenarioScript::Parse(in, "s.txt", script, error));
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("odd\\ncommand\\x01"), std::string::npos) << error;
}

TEST(ScenarioSelectorParse, MalformedSelectors) {
    for (const char* bad : {"", ">A", "A>", "A//B", "/A", "A/", "A>>B"}) {
        std::string error;
        EXPECT_FALSE(quorrel::ScenarioSelector::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string error;
    EXPECT_TRUE(quorrel::ScenarioSelector::Parse("text=", error)) << "an empty label can be selected";
}

class ScenarioExpectationTest : public EngineFixture {};

TEST_F(ScenarioExpectationTest, FieldsAndOperators) {
    engine::SceneObject* o = engine::World::Get().CreateRoot("Score");
    o->Place({0, 0}, {200, 100}, {150, 100});
    o->Scale = {1.5f, 1, 1};
    o->Rotation = 90;
    o->Tag = "Panel";
    o->AddComponent<engine::Image>()->Tint = engine::Color::FromBytes(128, 0, 255, 255);
    engine::SceneObject* child = o->AddChild("Text");
    child->AddComponent<engine::Label>()->Text = "<b>12</b>";
    o->AddChild("Hidden")->SetActive(false);

    struct Case {
        std::vector<std::string> Args;
        bool Held;
    } cases[] = {
        {{"Score", "text", "==", "<b>12</b>"}, true}, // from the label below, tags included
        {{"Score", "text", "contains", "12"}, true},
        {{"Score", "text", "!=", "12"}, true},
        {{"Score/Text", "text", ">", "11.5"}, false}, // "<b>12</b>" is no number
        {{"Score", "name", "==", "Score"}, true},
        {{"Score", "tag", "==", "Panel"}, true},
        {{"Score", "path", "==", "Score"}, true},
        {{"Score", "active", "==", "true"}, true},
        {{"Score", "active", "!=", "true"}, false},
        {{"Score", "scale.x", "==", "1.5"}, true},
        {{"Score", "scale.x", "==", "1.501"}, false},
        {{"Score", "scale.x", "==", "1.5004"}, true},
        {{"Score", "rotation", ">", "89"}, true},
        {{"Score", "rotation", "<", "89"}, false},
        {{"Score", "color.r", "==", "0.502"}, true},
        {{"Score", "color.g", "==", "0"}, true},
        {{"Score", "position.x", "==", "150"}, true},
        {{"Score", "rect.w", "==", "100"}, true},        // 300 x 100 after scale, turned a quarter
        {{"Score", "rect.h", "==", "300"}, true},
        {{"Score", "color.a", "!=", "1"}, false},
    };
    for (auto& c : cases) {
        std::string error;
        auto e = quorrel::ScenarioExpectation::Parse(c.Args, error);
        ASSERT_TRUE(e) << error;
        std::string sel = c.Args[0];
        engine::SceneObject* target = sel == "Score" ? o : child;
        EXPECT_EQ(e->Check(*target).Held, c.Held) << sel << " " << e->Describe() << " actual " << e->Check(*target).Actual;
    }

    // A text read as a number for < and >.
    child->GetComponent<engine::Label>()->Text = "12";
    std::string error;
    auto more = quorrel::ScenarioExpectation::Parse({"Text", "text", ">", "11.5"}, error);
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->Check(*child).Held);
    // An object with neither image nor label has no colour.
    auto colour = quorrel::ScenarioExpectation::Parse({"Hidden", "color.r", "==", "1"}, error);
    ASSERT_TRUE(colour);
    EXPECT_FALSE(colour->Check(*o->Find("Hidden")).Held);
    EXPECT_EQ(colour->Check(*o->Find("Hidden")).Actual, "(no image or label, so no colour)");
}

} // namespace

} // namespace quorrel

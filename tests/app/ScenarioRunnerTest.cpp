// The scenario runner driving a test scene in-process: taps through hit testing, waits that run
// routines and tweens, dumps, expectations, malformed scripts, world set-up before the first frame.
#include "app/DumpExtensions.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioTestScene.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Http.h"
#include "game/Modes.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace quorrel {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs short scripts against the test scene and judges them by exit status, error text and the
// files they write. Run hands the script and the fixture's options to RunScenario, Read parses a
// JSON file the script left in the temporary folder, and ObjectAt picks one object out of a dump.
// The tests expect 0 for a clean run, 1 when an expectation or command fails, and 2 when a script
// is refused before it starts. Options stay set between runs, and a test that runs twice calls
// ResetEngine in between so that the second starts from a fresh engine.
class ScenarioRunnerTest : public EngineFixture {
protected:
    // DataDir lies inside the test's own folder but is not created here, so a test can tell from
    // its absence that a run never got as far as the platform.
    void SetUp() override {
        EngineFixture::SetUp();
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.Scene = scenario_test::SceneIndex;
        // Every run passes through the player's start, whose ad service probes the network:
        // offline, the probe fails at once, the same way every run.
        options.Offline = true;
    }

    // Runs a script with the test scene registered; `{D}` in the script stands for the test's folder.
    int Run(std::string script) {
        // Searches from the start again until no marker is left, so a script may name the folder
        // any number of times; 3 is the length of the marker.
        for (std::size_t at; (at = script.find("{D}")) != std::string::npos;) script.replace(at, 3, dir.String());
        scenario_test::Register();
        std::istringstream in(script);
        // Drops the messages of an earlier run in the same test, so that err holds this run's
        // alone.
        err.str("");
        // The script is read from the stream; "s.txt" is just the name that error messages put
        // before the line number.
        return quorrel::RunScenario(options, in, "s.txt", makePresenter, err);
    }
    // If the script never wrote the file, the stream yields nothing and parse throws, which fails
    // the test here.
    json Read(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    // Gives the first object with exactly this path, or null. Siblings may share a path, as the
    // three tiles do, and then the earliest listed wins. The pointer leads into the dump, so the
    // dump must outlive it.
    static const json* ObjectAt(const json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    TempFolder dir{"scenario"};
    quorrel::Options options;
    quorrel::PresenterFactory makePresenter; // none: nothing is drawn
    std::ostringstream err;
};

// The tap starts a routine that waits 1 second, shows the banner and scales it over 0.5 seconds.
// The 1.6 second wait outlasts both, so the second dump shows the finished state, while the
// expectation right after the tap still finds the banner hidden.
TEST_F(ScenarioRunnerTest, TapsReachButtonsAndWaitRunsRoutinesAndTweensIntoTheDump) {
    ASSERT_EQ(Run("dump {D}/start.json\n"
                  "tap PlusButton\n"
                  "expect Banner active == false\n"
                  "wait 1.6\n"
                  "dump {D}/d.json\n"),
              0)
        << err.str();
    json start = Read("start.json"), d = Read("d.json");
    EXPECT_EQ(d["scene"], json({{"index", 40}, {"name", "Counter"}}));
    // The tap takes one frame and the wait 1.6 x 60 = 96. Subtracting the first dump leaves out
    // the frames spent on starting up.
    EXPECT_EQ(d["frame"].get<int>() - start["frame"].get<int>(), 1 + 96);
    const double t0 = start["time"].get<double>();
    // 97 frames of 1/60 second make 1.6167 seconds.
    EXPECT_NEAR(d["time"].get<double>() - t0, 1.6167, 0.0002);

    const json* count = ObjectAt(d, "Canvas/Count");
    ASSERT_TRUE(count);
    EXPECT_EQ((*count)["text"], "1");
    const json* banner = ObjectAt(d, "Canvas/Banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ((*banner)["active"], true);
    EXPECT_EQ((*banner)["scale"], json({2, 2, 1}));
    // Scaled twice about its centre: 600 x 200 around (540, 1770).
    EXPECT_EQ((*banner)["rect"], json({240, 1670, 600, 200}));
    EXPECT_EQ((*banner)["color"], json({0, 0, 0, 1}));
    const json* plus = ObjectAt(d, "Canvas/PlusButton");
    ASSERT_TRUE(plus);
    // The caption belongs to the child Label, so the button itself has no text and the dump holds
    // null.
    EXPECT_EQ((*plus)["text"], nullptr);
    // The tint's bytes 128, 64 and 255 divided by 255.
    EXPECT_EQ((*plus)["color"], json({0.5019608, 0.2509804, 1, 1}));
    EXPECT_EQ((*ObjectAt(d, "Canvas/PlusButton/Label"))["text"], "<b>PLUS</b>");
    // Three tiles share this path; the first one listed is the tile the scene deactivates.
    EXPECT_EQ((*ObjectAt(d, "Canvas/Board/Tile"))["activeInHierarchy"], false);
    EXPECT_TRUE(ObjectAt(d, "Overlay")) << "objects kept across loads are listed too";

    ASSERT_EQ(d["platform"]["sounds"].size(), 1u);
    EXPECT_EQ(d["platform"]["sounds"][0]["clip"], "RightClickSFX");
    EXPECT_NEAR(d["platform"]["sounds"][0]["time"].get<double>() - t0, 0.0167, 0.0002) << "heard in the tap's frame";
    EXPECT_EQ(d["platform"]["quit"], false);
    ASSERT_EQ(d["platform"]["http"].size(), 1u) << "the player's start probes the network once";
    EXPECT_EQ(d["platform"]["http"][0]["ok"], false);
    EXPECT_EQ(d["stores"]["Modes"]["Mode"], "Infinite");
    EXPECT_EQ(d["stores"]["Modes"]["Staus"], "Menu");
    EXPECT_TRUE(d["stores"]["MyUtility"].contains("InterstetialGameCount"));
}

// Both opening taps hit PlusButton: the first by its label, whose markup the selector does not
// need, the second at (540, 1170), the centre of the 1080 x 2340 screen. After ShowCover a tap
// aimed at PlusButton lands on the cover, which has no click handler, so the count stays at 2 and
// the command still succeeds.
TEST_F(ScenarioRunnerTest, ATapGoesToWhateverCoversThePoint) {
    EXPECT_EQ(Run("tap text=PLUS           # the label inside the button: the click goes up to it\n"
                  "tapxy 540 1170\n"
                  "expect Count text == \"2\"\n"
                  "tap ShowCover\n"
                  "tap PlusButton          # the cover lies over it now\n"
                  "expect Count text == \"2\"\n"
                  "expect Cover activeInHierarchy == true\n"),
              0)
        << err.str();
}

// The second app-pause finds the game already paused and must not be delivered again, hence
// "paused 1" after two commands.
TEST_F(ScenarioRunnerTest, BackKeyAppPauseAndPreferencesReachTheGame) {
    EXPECT_EQ(Run("back\n"
                  "expect Keys text == \"back 1\"\n"
                  "app-pause\n"
                  "app-pause\n"
                  "app-resume\n"
                  "expect Pauses text == \"paused 1 resumed 1\"\n"
                  "tap PlusButton\n"
                  "prefs {D}/p.json\n"),
              0)
        << err.str();
    json p = Read("p.json");
    EXPECT_EQ(p["Taps"], 1);
    EXPECT_EQ(p["Best"], 12.5) << "a float entry as the float it holds";
}

TEST_F(ScenarioRunnerTest, FailedExpectationsReportTheLineAndTheScriptRunsOn) {
    EXPECT_EQ(Run("# counting\n"
                  "expect Count text == \"5\"\n"
                  "expect Banner scale.x > 1\n"
                  "expect Nowhere active == true\n"
                  "expect Count text == \"0\"\n"
                  "dump {D}/after.json\n"),
              1);
    std::string out = err.str();
    EXPECT_NE(out.find("s.txt:2: expected Count text == \"5\", actual \"0\""), std::string::npos) << out;
    EXPECT_NE(out.find("s.txt:3: expected Banner scale.x > 1, actual 1"), std::string::npos) << out;
    EXPECT_NE(out.find("s.txt:4: expected Nowhere active == true, but nothing matches Nowhere"), std::string::npos) << out;
    EXPECT_EQ(out.find("s.txt:5"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir / "after.json")) << "the script finishes after a failed expectation";
}

// Unlike a failed expectation, a tap without a target ends the script at once, so the dump behind
// it is never written. Both kinds of failure give status 1.
TEST_F(ScenarioRunnerTest, ACommandThatCannotGoOnStopsTheRun) {
    EXPECT_EQ(Run("wait 0.1\ntap Nowhere\ndump {D}/never.json\n"), 1);
    EXPECT_NE(err.str().find("s.txt:2: tap: nothing on screen matches Nowhere"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "never.json"));

    ResetEngine();
    EXPECT_EQ(Run("tap Cover\n"), 1) << "a hidden object is not on screen";
    EXPECT_NE(err.str().find("s.txt:1: tap: nothing on screen matches Cover"), std::string::npos) << err.str();
}

// Each bad line stands behind a valid dump command. That the dump is not written shows that the
// whole script is checked before its first command runs.
TEST_F(ScenarioRunnerTest, MalformedScriptsExit2WithTheLineAndRunNothing) {
    struct Case {
        std::string Line;
        std::string Says;
    } cases[] = {
        {"fly away", "unknown command \"fly\""},
        {"tap", "tap: expected SELECTOR"},
        {"tap Board>", "ends with '>'"},
        {"tap A//B", "empty name"},
        {"tap \"PLUS", "quoted string is not closed"},
        {"wait soon", "wait: \"soon\" is not a number"},
        {"wait -1", "wait: \"-1\""},
        {"frames 1.5", "frames: \"1.5\" is not a whole number"},
        {"tapxy 1", "tapxy: expected X Y"},
        {"back now", "back: expected no words"},
        {"dump", "dump: expected FILE"},
        {"expect Count text ~ 1", "unknown operator \"~\""},
        {"expect Count colour.r == 1", "unknown field \"colour.r\""},
        {"expect Count active == yes", "true or false"},
        {"expect Count scale.x == big", "\"big\" is not a number"},
        {"expect Count active contains x", "text fields only"},
        {"expect Count text", "SELECTOR FIELD OP VALUE"},
        {"net maybe", "net: expected on|off"},
        {"ads rewarded plenty", "ads: expected fill|fail"},
    };
    quorrel::ScenarioCommands::EnsureInstalled();
    for (const Case& c : cases) {
        ResetEngine();
        // Clears what an earlier case might have left, so that the check for the folder below
        // speaks for this case alone.
        fs::remove_all(dir / "data");
        // The dump, the blank line and the comment put the bad line at number 4, which the message
        // must name.
        int status = Run("dump {D}/d.json\n\n# a comment\n" + c.Line + "\nwait 1\n");
        std::string out = err.str();
        EXPECT_EQ(status, 2) << c.Line;
        // rfind with start position 0 can match only at the beginning, so this tests the prefix.
        EXPECT_EQ(out.rfind("quorrel: s.txt:4: ", 0), 0u) << c.Line << " -> " << out;
        EXPECT_NE(out.find(c.Says), std::string::npos) << c.Line << " -> " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
        EXPECT_FALSE(fs::exists(dir / "d.json")) << c.Line;
        EXPECT_FALSE(fs::exists(dir / "data")) << c.Line << ": the platform was touched";
        EXPECT_EQ(engine::Time::Frame(), 0) << c.Line;
        // -1 is the index while no scene has been loaded.
        EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), -1) << c.Line;
    }
}

TEST_F(ScenarioRunnerTest, TheSameScriptAndSeedGiveTheSameDump) {
    // Two runs in one process: the scene's side of the dump repeats exactly. (Whole dumps, stores
    // and platform included, are compared across processes by tests/scripts/scenario_cli.sh.)
    auto sceneSide = [](const json& d) {
        // Leaves out the stores and the rest of the platform section, so the comparison covers
        // just what the scene produced.
        return json{d["scene"], d["time"], d["frame"], d["objects"], d["platform"]["sounds"]};
    };
    const std::string script = "tap PlusButton\nwait 0.7\ntap text=3\nwait 1\ndump {D}/d.json\n";
    options.Seed = 7;
    ASSERT_EQ(Run(script), 0) << err.str();
    json first = Read("d.json");
    ResetEngine();
    ASSERT_EQ(Run(script), 0) << err.str();
    EXPECT_EQ(sceneSide(Read("d.json")), sceneSide(first));

    // Roll shows a random number drawn while the scene is built, so it reveals which seed was in
    // force by then.
    std::string roll = (*ObjectAt(first, "Canvas/Roll"))["text"];
    ResetEngine();
    options.Seed = 8;
    ASSERT_EQ(Run(script), 0) << err.str();
    EXPECT_NE((*ObjectAt(Read("d.json"), "Canvas/Roll"))["text"], roll) << "the seed reaches the scene";
}

// A command marked SetsUpWorld runs before the boot as long as it stands at the head of the
// script. The probe notes the state it meets: twice at the head, and once after the tap, by which
// time the scene is running.
TEST_F(ScenarioRunnerTest, WorldSetUpAtTheHeadRunsBeforeTheFirstFrameAndExtensionsPlugIn) {
    struct Seen {
        bool Booted;
        int Scene;
        std::int64_t Frame;
    };
    std::vector<Seen> seen;
    quorrel::ScenarioCommands::EnsureInstalled();
    quorrel::ScenarioCommand probe;
    probe.SetsUpWorld = true;
    probe.Check = [](const quorrel::ScenarioLine& l) { return quorrel::ScenarioCommands::CheckCount(l, 0, 0, "nothing"); };
    probe.Run = [&](quorrel::ScenarioContext& ctx, const quorrel::ScenarioLine&) {
        seen.push_back({ctx.Booted(), engine::World::Get().ActiveSceneIndex(), engine::Time::Frame()});
    };
    quorrel::ScenarioCommands::Register("test-probe", probe);
    quorrel::DumpExtensions::AddPlatform("adverts", [] { return nlohmann::ordered_json::array({"banner"}); });
    // Takes the name of a member the platform section already has, to show that the extension's
    // value wins.
    quorrel::DumpExtensions::AddPlatform("http", [] { return nlohmann::ordered_json::array({"GET probe"}); });

    int status = Run("# set-up\ntest-probe\ntest-probe\ntap PlusButton\ntest-probe\ndump {D}/d.json\n");
    json d = Read("d.json");
    // Removed before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // extensions would stay registered for later tests.
    quorrel::DumpExtensions::Remove("adverts");
    quorrel::DumpExtensions::Remove("http");
    ASSERT_EQ(status, 0) << err.str();
    ASSERT_EQ(seen.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(seen[i].Booted);
        EXPECT_EQ(seen[i].Scene, -1);
        EXPECT_EQ(seen[i].Frame, 0);
    }
    EXPECT_TRUE(seen[2].Booted);
    EXPECT_EQ(seen[2].Scene, scenario_test::SceneIndex);
    // Neither the probe nor the dump runs a frame, so both see the same number.
    EXPECT_EQ(seen[2].Frame, d["frame"].get<std::int64_t>());
    EXPECT_EQ(d["platform"]["adverts"], json({"banner"}));
    EXPECT_EQ(d["platform"]["http"], json({"GET probe"})) << "an extension replaces a built-in member";
}

// The tap on QuitButton takes the one frame counted below. The 5 second wait and the second tap
// then add none, and the count stays at 0, yet the script still finishes with status 0.
TEST_F(ScenarioRunnerTest, AfterTheGameQuitsTimeStandsStillAndTheDumpSaysSo) {
    EXPECT_EQ(Run("dump {D}/start.json\ntap QuitButton\nwait 5\ntap PlusButton\ndump {D}/d.json\n"), 0) << err.str();
    json d = Read("d.json");
    EXPECT_EQ(d["frame"], Read("start.json")["frame"].get<int>() + 1);
    EXPECT_EQ(d["platform"]["quit"], true);
    EXPECT_EQ((*ObjectAt(d, "Canvas/Count"))["text"], "0");
}

TEST_F(ScenarioRunnerTest, ScreenshotWithoutADrawingBackendIsAnError) {
    ASSERT_FALSE(engine::Capture::Available());
    EXPECT_EQ(Run("screenshot {D}/s.png\ndump {D}/d.json\n"), 1);
    EXPECT_NE(err.str().find("s.txt:1: screenshot: no drawing backend"), std::string::npos) << err.str();
}

// Counts the frames the loop asks the real headless presenter to draw.
class CountingPresenter : public engine::Presenter {
public:
    // The counter is held by reference and must outlive the presenter; the wrapped presenter is
    // owned.
    explicit CountingPresenter(std::unique_ptr<engine::Presenter> inner, int& draws) : inner(std::move(inner)), draws(draws) {}
    // Draw alone is counted; Present and Settle are passed straight on.
    void Draw() override { ++draws, inner->Draw(); }
    void Present() override { inner->Present(); }
    void Settle() override { inner->Settle(); }

private:
    std::unique_ptr<engine::Presenter> inner;
    int& draws;
};

// Wraps the headless presenter in a counter to show that frames run without being drawn until a
// screenshot asks for one, then checks the header of the written PNG.
TEST_F(ScenarioRunnerTest, FramesAreDrawnOnlyForAScreenshotWhichWritesTheWholeScreenAsPng) {
    int draws = 0;
    makePresenter = [&]() -> std::unique_ptr<engine::Presenter> {
        std::string error;
        auto headless = engine::sdl::CreateHeadlessPresenter(&error);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda must
        // return a presenter.
        EXPECT_TRUE(headless) << error;
        if (!headless) return nullptr;
        return std::make_unique<CountingPresenter>(std::move(headless), draws);
    };
    ASSERT_EQ(Run("dump {D}/start.json\ntap PlusButton\nwait 2\nscreenshot {D}/s.png\nwait 1\ndump {D}/d.json\n"), 0)
        << err.str();
    EXPECT_EQ(draws, 1) << "182 frames ran; only the screenshot's was drawn";
    // One frame for the tap, 120 for 2 seconds, one for the screenshot and 60 for the last second:
    // 182.
    EXPECT_EQ(Read("d.json")["frame"].get<int>() - Read("start.json")["frame"].get<int>(), 1 + 120 + 1 + 60);

    std::ifstream png(dir / "s.png", std::ios::binary);
    // 26 bytes reach from the PNG signature through the width at 16, the height at 20, the bit
    // depth at 24 and the colour type at 25.
    unsigned char head[26] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    // A short read sets the stream's fail state, so this catches a truncated file as well as a
    // missing one.
    ASSERT_TRUE(png) << "no PNG written";
    // PNG stores its integers with the highest byte first.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 2340);
    EXPECT_EQ(head[24], 8) << "8 bits a channel";
    EXPECT_EQ(head[25], 2) << "RGB, no alpha";
}

// A wait is rounded up to whole frames: 0.25 seconds at 0.1 is 2.5 steps and gives 3. The float
// 0.1f is slightly more than 0.1, so 1 second comes to just under 10 steps, and rounding down
// would give 9.
TEST(ScenarioRunnerFrames, WaitsAreWholeFramesNeverOneShort) {
    struct Case {
        double Seconds;
        float Step;
        std::int64_t Frames;
    } cases[] = {{0, 1 / 60.0f, 0}, {0.5, 1 / 60.0f, 30}, {1 / 60.0, 1 / 60.0f, 1}, {0.001, 1 / 60.0f, 1},
                 {1, 0.1f, 10},     {0.25, 0.1f, 3},       {60, 1 / 60.0f, 3600}};
    for (auto& c : cases)
        EXPECT_EQ(quorrel::ScenarioRunner::FramesFor(c.Seconds, c.Step), c.Frames) << c.Seconds << " at " << c.Step;
}

} // namespace

} // namespace quorrel

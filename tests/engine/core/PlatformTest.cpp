// Preferences on disk, the stopwatch and the shared random generator.
#include "support/EngineFixture.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Stopwatch.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Prefs : public EngineFixture {
protected:
    fs::path dir;
    void SetUp() override {
        EngineFixture::SetUp();
        dir = fs::temp_directory_path() / ("quorrel-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Preferences::Open(dir.string());
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    std::string FileText() {
        std::ifstream in(Preferences::FilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(Prefs, EntriesSurviveASaveAndAReopenExactly) {
    Preferences::SetInt("Timed", 37);
    Preferences::SetFloat("Normal", 12.345678f);
    Preferences::SetInt("weird\tkey\\with\nbreaks", -4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Timed", 99); // not saved
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("Timed"), 37);
    EXPECT_EQ(Preferences::GetFloat("Normal"), 12.345678f);
    EXPECT_EQ(Preferences::GetInt("weird\tkey\\with\nbreaks"), -4);
    EXPECT_FALSE(Preferences::HasKey("sound"));
    EXPECT_EQ(Preferences::GetInt("sound", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("Timed", 5.0f), 5.0f) << "an integer entry is not a float";
}

TEST_F(Prefs, ASaveLeavesNoTemporaryFileBehind) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_NE(FileText().find("end\t1"), std::string::npos);
}

TEST_F(Prefs, AnUnreadableFileIsKeptAsideTheDefaultsApplyAndTheNextSaveWorks) {
    for (std::string bad : std::vector<std::string>{"", "garbage", "quorrel-preferences 1\ni\tTimed\t37\n" /* cut off */,
                            "quorrel-preferences 1\ni\tTimed\tabc\nend\t1\n", std::string("\0\xff\x01", 3),
                            std::string(5 * 1024 * 1024, 'x') /* far larger than any real file */}) {
        {
            std::ofstream out(Preferences::FilePath(), std::ios::binary | std::ios::trunc);
            out << bad;
        }
        Log::Clear();
        Preferences::Open(dir.string());
        const std::string shown = bad.substr(0, 40);
        EXPECT_FALSE(Preferences::HasKey("Timed")) << shown;
        EXPECT_TRUE(Log::Contains("could not be read")) << shown;
        EXPECT_FALSE(fs::exists(Preferences::FilePath())) << "moved aside: " << shown;
        Preferences::SetInt("Timed", 5);
        EXPECT_TRUE(Preferences::Save());
        Preferences::Open(dir.string());
        EXPECT_EQ(Preferences::GetInt("Timed"), 5);
        fs::remove(Preferences::FilePath());
        for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path()); // the kept-aside copies
    }
}

TEST_F(Prefs, AFolderThatCannotBeWrittenFailsTheSaveAndKeepsTheEntries) {
    Preferences::Open("/proc/quorrel-cannot-exist");
    EXPECT_TRUE(Log::Contains("cannot be created"));
    Preferences::SetInt("Timed", 3);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("Timed"), 3);
    EXPECT_TRUE(Preferences::Dirty());
}

TEST_F(Prefs, ParseRejectsAnythingButAWholeFile) {
    std::map<std::string, Preferences::Value> entries{{"x", 1}, {"y", 2.5f}};
    std::string text = Preferences::Serialize(entries);
    EXPECT_TRUE(Preferences::Parse(text));
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(Preferences::Parse(text.substr(0, cut))) << "cut at " << cut;
    EXPECT_FALSE(Preferences::Parse(text + "i\tz\t3\n")) << "nothing may follow the end";
}

TEST_F(Prefs, StopwatchCountsOnlyRunningTime) {
    Stopwatch w;
    EXPECT_FALSE(w.IsRunning());
    w.Start();
    Seconds(1.0f);
    w.Stop();
    Seconds(5.0f);
    EXPECT_NEAR(w.Elapsed(), 1.0, 1e-6);
    w.Start();
    Seconds(0.5f);
    EXPECT_TRUE(w.IsRunning());
    EXPECT_NEAR(w.Elapsed(), 1.5, 1e-6);
    w.Reset();
    EXPECT_EQ(w.Elapsed(), 0);
}

TEST(RandomRange, StaysInsideAndRepeatsForASeed) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(1, 26);
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 26);
        first.push_back(v);
    }
    Random::Seed(42);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::Range(1, 26), first[i]);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

} // namespace

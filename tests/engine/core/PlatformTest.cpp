// Preferences on disk, the stopwatch and the shared random generator.
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Stopwatch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quorrel {

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Prefs : public EngineFixture {
protected:
    TempFolder root{"prefs"};
    const fs::path dir = root / "data"; // made by the store when it opens
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Open(dir.string());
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
    ASSERT_TRUE(Preferences::Flush());
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_NE(FileText().find("end\t1"), std::string::npos);
}

TEST_F(Prefs, AnUnreadableFileIsKeptAsideTheDefaultsApplyAndTheNextSaveWorks) {
    for (std::string bad : std::vector<std::string>{"", "garbage", "quorrel-preferences 1" /* cut in its header */,
                            "quorrel-prefs 2\ni\tTimed\t37\nend\t1\n", std::string("\0\xff\x01", 3),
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
    Preferences::Save();
    EXPECT_FALSE(Preferences::Flush()) << "the writer's failure is reported once it is done";
    EXPECT_TRUE(Log::Contains("Could not save the preferences"));
    EXPECT_EQ(Preferences::GetInt("Timed"), 3);
    EXPECT_TRUE(Preferences::Dirty()) << "a clean quit tries again";
    EXPECT_FALSE(Preferences::Save()) << "a save after a failed one says so";
    // The failure was that folder's: a writable one opened next saves at once.
    Preferences::Open(dir.string());
    EXPECT_FALSE(Preferences::Dirty());
    Preferences::SetInt("Timed", 4);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Preferences::Flush());
}

// Saves are written by a writer thread: the file always ends with the newest set handed over,
// never an older one, and Flush waits for it.
TEST_F(Prefs, SavesInQuickSuccessionEndWithTheNewestSetOnDisk) {
    for (int i = 1; i <= 200; ++i) {
        Preferences::SetInt("generation", i);
        Preferences::SetFloat("half", static_cast<float>(i) + 0.5f);
        if (i == 150) Preferences::DeleteKey("early");
        if (i == 10) Preferences::SetInt("early", 1);
        ASSERT_TRUE(Preferences::Save());
    }
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::Dirty());
    const auto read = Preferences::Parse(FileText());
    ASSERT_TRUE(read.has_value()) << FileText();
    EXPECT_EQ(std::get<std::int32_t>(read->at("generation")), 200);
    EXPECT_EQ(std::get<float>(read->at("half")), 200.5f);
    EXPECT_EQ(read->count("early"), 0u);
    Preferences::SetInt("generation", 201); // changed after the last save: not in the file
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(std::get<std::int32_t>(Preferences::Parse(FileText())->at("generation")), 200);
}

TEST_F(Prefs, OpeningAnotherFolderFinishesTheSavesOfTheFirst) {
    const fs::path other = dir.string() + "-other";
    fs::remove_all(other);
    Preferences::SetInt("Timed", 41);
    Preferences::Save();
    Preferences::Open(other.string()); // no Flush: Open waits for the writer itself
    EXPECT_FALSE(Preferences::HasKey("Timed"));
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("Timed"), 41);
    fs::remove_all(other);
}

TEST_F(Prefs, AFailedWriteIsMendedByTheNextSaveThatSucceeds) {
    Preferences::SetInt("Timed", 7);
    fs::remove_all(dir);
    { std::ofstream blocker(dir); } // a file where the folder should be: nothing can be written
    Preferences::Save();
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(Preferences::Dirty());
    fs::remove(dir);
    Preferences::Save(); // the folder is made again
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::Dirty());
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("Timed"), 7);
}

TEST_F(Prefs, ParseAcceptsOnlyAWholeFileWithEveryEntryGood) {
    std::map<std::string, Preferences::Value> entries{{"x", 1}, {"y", 2.5f}};
    std::string text = Preferences::Serialize(entries);
    EXPECT_TRUE(Preferences::Parse(text));
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(Preferences::Parse(text.substr(0, cut))) << "cut at " << cut;
    EXPECT_FALSE(Preferences::Parse(text + "i\tz\t3\n")) << "nothing may follow the end";
}

// What each file gives at start: the entries kept, and whether the file was set aside.
TEST_F(Prefs, OneBadEntryCostsThatEntryOnly) {
    const std::string head = "quorrel-preferences 1\n";
    const struct {
        std::string Content;
        std::map<std::string, std::int32_t> Ints;
        std::map<std::string, float> Floats;
        std::vector<std::string> Logged; // each must appear in an error line
    } cases[] = {
        {head + "i\tInfinite\t12\ni\tTimed\t99999999999\nf\tNormal\t12.5\nend\t3\n",
         {{"Infinite", 12}}, {{"Normal", 12.5f}}, {"\"Timed\" (99999999999) does not fit an integer"}},
        {head + "f\tNormal\t1e39\nf\tRoman\t20.25\ni\tsound\t0\nend\t3\n", {{"sound", 0}}, {{"Roman", 20.25f}},
         {"\"Normal\" (1e39) does not fit a float"}},
        {head + "i\tTimed\tabc\ni\tInfinite\t-2147483649\ni\tvibration\t1\nend\t3\n", {{"vibration", 1}}, {},
         {"\"Timed\" (abc)", "\"Infinite\" (-2147483649)"}},
        // Lines that are no entry at all, a count that does not match, a line after the end.
        {head + "junk\ni\tTimed\t7\nx\tk\t1\nend\t9\ni\tlate\t1\n", {{"Timed", 7}}, {},
         {"line 2 is not an entry", "line 4 is not an entry", "counts 9 entries", "follows the closing line"}},
        // A cut file keeps its complete entries; its half-written last line is not one.
        {head + "i\tTimed\t37\nf\tNormal\t12.5\ni\tInfinite\t4", {{"Timed", 37}}, {{"Normal", 12.5f}},
         {"line 4 was cut off", "was cut off; its 2 complete entries were kept"}},
        {head + "i\tTimed\t37\n", {{"Timed", 37}}, {}, {"cut off; its 1 complete entries"}},
        // A control byte in a value is shown escaped, so the log line stays one line.
        {head + "i\tTimed\t1\x01\nend\t1\n", {}, {}, {"\"Timed\" (1\\x01)"}},
        // A file that went through an editor: CRLF line ends, a byte-order mark, or both.
        {"quorrel-preferences 1\r\ni\tTimed\t37\r\nf\tNormal\t12.5\r\nend\t2\r\n", {{"Timed", 37}}, {{"Normal", 12.5f}}, {}},
        {"\xEF\xBB\xBF" + head + "i\tTimed\t37\nend\t1\n", {{"Timed", 37}}, {}, {}},
        {"\xEF\xBB\xBFquorrel-preferences 1\r\ni\tsound\t0\r\nend\t1\r\n", {{"sound", 0}}, {}, {}},
    };
    for (const auto& c : cases) {
        {
            std::ofstream out(Preferences::FilePath(), std::ios::binary | std::ios::trunc);
            out << c.Content;
        }
        Log::Clear();
        Preferences::Open(dir.string());
        const std::string shown = c.Content.substr(head.size(), 50);
        std::size_t expected = c.Ints.size() + c.Floats.size();
        EXPECT_EQ(Preferences::Entries().size(), expected) << shown;
        for (auto& [key, v] : c.Ints) EXPECT_EQ(Preferences::GetInt(key, -77), v) << key << " in " << shown;
        for (auto& [key, v] : c.Floats) EXPECT_EQ(Preferences::GetFloat(key, -77.0f), v) << key << " in " << shown;
        for (auto& fragment : c.Logged) {
            bool found = false;
            for (auto& line : Log::Lines())
                found = found || (line.IsError && line.Text.find(fragment) != std::string::npos);
            EXPECT_TRUE(found) << "logged: " << fragment << " for " << shown;
        }
        for (auto& line : Log::Lines()) EXPECT_EQ(line.Text.find('\n'), std::string::npos) << line.Text;
        EXPECT_TRUE(fs::exists(Preferences::FilePath())) << "a readable file is not set aside: " << shown;
        EXPECT_FALSE(Log::Contains("could not be read")) << shown;
    }
}

// A file that is there but cannot be read says nothing of what it holds: it stays, and nothing
// is written over it until the player has mended it.
TEST_F(Prefs, AFileThatCannotBeReadIsLeftAloneAndThisRunSavesNothing) {
    fs::remove(Preferences::FilePath());
    fs::create_directory(Preferences::FilePath()); // a folder in the file's place
    Log::Clear();
    Preferences::Open(dir.string());
    EXPECT_TRUE(Log::Contains("cannot be read (it is not a file); it is left as it is"));
    EXPECT_FALSE(Preferences::NotSaving().empty());
    Preferences::SetFloat("Normal", 11.5f);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Flush()) << "a change this run could not save is reported";
    EXPECT_TRUE(Preferences::SaveFailed());
    EXPECT_TRUE(fs::is_directory(Preferences::FilePath()));
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos);
    // Stopped saving without a change is no failure; opening again starts afresh.
    fs::remove(Preferences::FilePath());
    Preferences::Open(dir.string());
    EXPECT_TRUE(Preferences::NotSaving().empty());
    Preferences::StopSaving("another copy");
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::SaveFailed());
}

TEST_F(Prefs, TheDefaultFolderIsTheXdgOneOnlyWhenAbsoluteAndNeverASharedOne) {
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = keep("HOME"), xdg = keep("XDG_DATA_HOME");
    const struct {
        const char* Home;
        const char* Xdg;
        std::string Folder;
    } cases[] = {
        {"/home/p", "/data", "/data/quorrel"},
        {"/home/p", "relative/data", "/home/p/.local/share/quorrel"},
        {"/home/p", "", "/home/p/.local/share/quorrel"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
        {"", nullptr, ""},
    };
    for (const auto& c : cases) {
        c.Home ? ::setenv("HOME", c.Home, 1) : ::unsetenv("HOME");
        c.Xdg ? ::setenv("XDG_DATA_HOME", c.Xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Preferences::DefaultFolder(), c.Folder) << (c.Home ? c.Home : "(no HOME)") << ", " << (c.Xdg ? c.Xdg : "(no XDG)");
    }
    home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
    xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

TEST_F(Prefs, LeftoverTemporariesOfDeadProcessesGoAtStartAndNothingElseDoes) {
    // A process id that surely does not run: a child that has exited and been reaped.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string base = (dir / "preferences.txt.tmp-").string();
    const std::string stale = base + std::to_string(dead);
    const std::vector<std::string> kept{
        base + std::to_string(::getpid()),         // this process, perhaps saving right now
        base + "1",                               // a process that runs
        base + std::to_string(dead) + "x",        // not our naming
        base + "0" + std::to_string(dead),        // not our naming either
        (dir / "preferences.txt.tmpx").string(),  // nor this
        (dir / ("other.txt.tmp-" + std::to_string(dead))).string(),
    };
    for (auto& path : kept) std::ofstream(path) << "x";
    std::ofstream(stale) << "half a save";
    Log::Clear();
    Preferences::Open(dir.string());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(Log::Contains("Removed " + stale));
    for (auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    // Only files go: a folder of the same name stays.
    fs::create_directories(stale);
    EXPECT_EQ(Preferences::RemoveLeftoverTemporaries(dir.string()), 0);
    EXPECT_TRUE(fs::is_directory(stale));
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

} // namespace quorrel

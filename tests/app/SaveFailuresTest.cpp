// When the disk will not take what the player did: a full disk keeps the history file as it is and
// the games in memory until they can be written, the player is told once, on the screen, and the
// run's end says what was lost; a second copy of the game on one folder saves nothing.
#include <csignal>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "app/SaveNotes.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "history/HistoryFixture.h"

namespace quorrel {

namespace {

using SaveFailures = HistoryFixture;
using engine::Preferences;

// Files of the process may not grow past `bytes` while it lives, as on a disk that is full; a
// write beyond fails with EFBIG instead of ending the process.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, SIG_DFL);
        // The limit reached the test's own output too (a log file past its size): the streams
        // a write failed on stay failed until cleared, and a later test would see nothing.
        std::cout.clear();
        std::cerr.clear();
    }

private:
    rlimit before{};
};

int CountNotes(const std::string& start) {
    int n = 0;
    for (auto& note : engine::Notes::Record()) n += note.Text.starts_with(start);
    return n;
}

TEST_F(SaveFailures, AFullDiskKeepsTheFileAndTheGamesUntilTheyCanBeWrittenAndTellsThePlayerOnce) {
    quorrel::SaveNotes::Reset();
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    GameHistory::Record(Game(GameType::Normal, 30));
    GameHistory::Pump(1);
    ASSERT_EQ(GameHistory::Written(), 1);
    {
        // Room for what the files hold now (the shared index is 32 KiB), none for another game.
        FullDisk full(32 * 1024);
        GameHistory::Record(Game(GameType::Normal, 29));
        GameHistory::Pump(1);
        quorrel::SaveNotes::Poll();
        GameHistory::Record(Game(GameType::Timed, 40));
        GameHistory::Pump(1);
        quorrel::SaveNotes::Poll();
        EXPECT_EQ(GameHistory::Unsaved(), 2);
        EXPECT_NE(GameHistory::Problem().find("cannot be written"), std::string::npos) << GameHistory::Problem();
    }
    EXPECT_EQ(CountNotes("Saving failed"), 1) << "told once, not at every game";
    // With room again, the next game writes the kept ones first, in their order.
    GameHistory::Record(Game(GameType::Normal, 28));
    GameHistory::Pump(1);
    EXPECT_EQ(GameHistory::Unsaved(), 0);
    EXPECT_TRUE(GameHistory::Problem().empty());
    const auto all = GameHistory::All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].Score, 29);
    EXPECT_EQ(all[2].Game, GameType::Timed);
    for (auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << "a full disk set the file aside";
}

TEST_F(SaveFailures, GamesThatCouldNotBeWrittenByTheEndAreNamedAndFailTheRun) {
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    {
        FullDisk full(0); // not even the file can be made
        GameHistory::Record(Game(GameType::Normal, 30));
        GameHistory::Close();
    }
    std::ostringstream err;
    EXPECT_EQ(quorrel::ReportUnsaved(err), 1);
    EXPECT_NE(err.str().find("1 game could not be kept in the history"), std::string::npos) << err.str();
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    GameHistory::Close();
    std::ostringstream none;
    EXPECT_EQ(quorrel::ReportUnsaved(none), 0) << none.str();
}

TEST_F(SaveFailures, ARunThatOnlyReadsKeepsItsGamesInMemoryAndShowsTheOtherCopysHistory) {
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    GameHistory::Record(Game(GameType::Reverse, 30));
    GameHistory::Close();
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread, /*write=*/false);
    GameHistory::Record(Game(GameType::Reverse, 20));
    GameHistory::Flush();
    EXPECT_EQ(GameHistory::Summarise(GameType::Reverse).Played, 1);
    EXPECT_EQ(GameHistory::Unsaved(), 1);
    EXPECT_NE(GameHistory::Problem().find("another copy"), std::string::npos);
    GameHistory::Close();
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    EXPECT_EQ(GameHistory::All().size(), 1u);
}

TEST_F(SaveFailures, ASecondProcessCannotTakeTheDataFolderUntilTheFirstLetsGo) {
    std::string why;
    ASSERT_TRUE(engine::DataFolderLock::Acquire(folder.string(), why));
    ASSERT_TRUE(engine::DataFolderLock::Acquire(folder.string(), why)) << "taking it again is no second copy";
    auto other = [&] {
        const pid_t child = fork();
        if (child == 0) {
            engine::DataFolderLock::Release(); // the copy of the parent's hold, not the lock itself
            std::string childWhy;
            const bool got = engine::DataFolderLock::Acquire(folder.string(), childWhy);
            _exit(got ? 0 : childWhy.find("another copy") != std::string::npos ? 3 : 4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(other(), 3) << "a second process took the folder";
    engine::DataFolderLock::Release();
    EXPECT_EQ(other(), 0) << "the folder stayed locked after its holder let go";
}

TEST_F(SaveFailures, ARunThatSavesNothingSaysSoOnceAndItsEndNamesWhy) {
    quorrel::SaveNotes::Reset();
    Preferences::Open(folder.string());
    Preferences::StopSaving("another copy of the game is using the data folder " + folder.string());
    quorrel::SaveNotes::Poll();
    Preferences::SetInt("Timed", 12);
    Preferences::Save();
    quorrel::SaveNotes::Poll();
    EXPECT_EQ(CountNotes("This copy cannot save"), 1);
    EXPECT_EQ(engine::Notes::Record().size(), 1u);
    std::ostringstream err;
    EXPECT_EQ(quorrel::ReportUnsaved(err), 1);
    EXPECT_NE(err.str().find("(another copy of the game is using"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath()));
    Preferences::Open(folder.string());
}

} // namespace

} // namespace quorrel

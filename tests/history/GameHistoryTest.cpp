// The writer: games handed over are written off the caller's thread (or by the stepped writer
// after frames), a clean close waits for them, reads see them, and clearing keeps the preferences.
#include <fstream>
#include <thread>

#include "engine/platform/Preferences.h"
#include "history/HistoryFixture.h"

namespace quorrel {

namespace {

using GameHistoryTest = HistoryFixture;

// Takes GameHistory through opening a folder, recording games and reading them back, with each of
// its two writers. Thread writes on a thread of its own; Stepped does its opening and writing
// inside OpenStep, Pump, a read or Close. GameHistory is static, so its state is shared by the
// whole process and a test opens the folder it needs before it looks at anything. Opening again
// after Close shows what reached the file.
TEST_F(GameHistoryTest, TheThreadWriterWritesOffTheCallersThreadAndCloseWaitsForEveryGame) {
    if (GameHistory::DefaultWriter() == GameHistory::Writer::Stepped) GTEST_SKIP() << "a build without threads";
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    std::thread::id writerThread;
    // Set by the writer and read after Close without a lock, which holds because Close returns
    // after the last game is written.
    GameHistory::OnWritten([&](const GameRecord&) { writerThread = std::this_thread::get_id(); });
    // Scores fall from 20 to 15.1, all different, so the last one read back can be told from the
    // others.
    for (int i = 0; i < 50; ++i) GameHistory::Record(Game(GameType::Normal, 20 - i * 0.1));
    GameHistory::Close(); // a clean quit: nothing handed over is lost
    EXPECT_NE(writerThread, std::this_thread::get_id());

    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    auto all = GameHistory::All();
    ASSERT_EQ(all.size(), 50u);
    EXPECT_DOUBLE_EQ(all.back().Score, 20 - 49 * 0.1);
}

TEST_F(GameHistoryTest, TheSteppedWriterWritesOnlyWhenPumpedAFewGamesAtATime) {
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    for (int i = 0; i < 3; ++i) GameHistory::Record(Game(GameType::Reverse, 30 + i));
    EXPECT_EQ(GameHistory::Written(), 0); // handing over wrote nothing
    // Pump's argument is the most games it writes, and its result tells whether some still wait:
    // one of three written gives true, the other two give false.
    EXPECT_TRUE(GameHistory::Pump(1));
    EXPECT_EQ(GameHistory::Written(), 1);
    EXPECT_FALSE(GameHistory::Pump(5));
    EXPECT_EQ(GameHistory::Written(), 3);
    EXPECT_EQ(GameHistory::Summarise(GameType::Reverse).Played, 3);
}

TEST_F(GameHistoryTest, TheSteppedWriterOpensItsFileAtTheFirstPumpOrRead) {
    const auto file = folder / GameHistory::FileName;
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    EXPECT_FALSE(std::filesystem::exists(file)) << "opening is left to a later frame";
    // A limit of 0 writes no game but still does the opening.
    GameHistory::Pump(0);
    EXPECT_TRUE(std::filesystem::exists(file));
    GameHistory::Record(Game(GameType::Normal, 20));
    // This game was not pumped, so Close has to write it for the read below to find it.
    GameHistory::Close();
    // Never pumped: the first read opens it and sees what the file holds.
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    EXPECT_EQ(GameHistory::Summarise(GameType::Normal).Played, 1);
}

TEST_F(GameHistoryTest, TheSteppedOpeningTakesSeveralStepsAndLosesNoGameHandedOverMeanwhile) {
    // A fresh file, then the same file again (its games and schema are there: fewer steps).
    int firstSteps = 0;
    for (int visit = 0; visit < 2; ++visit) {
        GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
        // Starts at 1 to count the call that returns true, as the loop counts the ones that return
        // false.
        int steps = 1;
        GameHistory::Record(Game(GameType::Normal, 30 - visit)); // before the opening began
        while (!GameHistory::OpenStep()) {
            ++steps;
            if (steps == 3) GameHistory::Record(Game(GameType::Timed, 40 + visit)); // in the middle of it
            // An opening that makes no progress fails here instead of looping for ever.
            ASSERT_LT(steps, 50);
        }
        EXPECT_TRUE(GameHistory::OpenStep()) << "open stays open";
        EXPECT_EQ(GameHistory::Written(), 0) << "the opening writes no game";
        if (visit == 0) {
            firstSteps = steps;
        } else {
            EXPECT_LT(steps, firstSteps) << "a file of this version has no migration to run";
        }
        // At least one unfinished step came after the game recorded at step 3, so that game really
        // was handed over during the opening.
        EXPECT_GT(steps, 3);
        GameHistory::Pump(5);
        GameHistory::Close();
    }
    GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
    const auto all = GameHistory::All();
    // Two games from each visit, with scores 30, 40, 29 and 41.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].Game, GameType::Normal); // in the order they were handed over
    EXPECT_EQ(all[1].Game, GameType::Timed);
    EXPECT_DOUBLE_EQ(all[3].Score, 41);
}

TEST_F(GameHistoryTest, AReadOrACloseInTheMiddleOfTheSteppedOpeningFinishesIt) {
    for (const bool read : {true, false}) {
        // An empty folder makes the opening long enough that two steps leave it unfinished.
        std::filesystem::remove_all(folder);
        GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
        GameHistory::Record(Game(GameType::Reverse, 33));
        ASSERT_FALSE(GameHistory::OpenStep());
        ASSERT_FALSE(GameHistory::OpenStep());
        if (read) {
            // The read has to finish the opening and write the waiting game before it counts.
            EXPECT_EQ(GameHistory::Summarise(GameType::Reverse).Played, 1);
            EXPECT_TRUE(GameHistory::OpenStep());
        } else {
            GameHistory::Close();
            GameHistory::Open(folder.string(), GameHistory::Writer::Stepped);
            EXPECT_EQ(GameHistory::All().size(), 1u);
        }
    }
}

TEST_F(GameHistoryTest, AReadRightAfterAGameSeesIt) {
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    GameHistory::Record(Game(GameType::Infinite, 44));
    auto sum = GameHistory::Summarise(GameType::Infinite);
    EXPECT_EQ(sum.Played, 1);
    ASSERT_TRUE(sum.Best);
    EXPECT_EQ(sum.Best->Score, 44);
}

TEST_F(GameHistoryTest, ClearingForgetsTheGamesAndLeavesThePreferencesAlone) {
    // The preferences share the history's folder, so a clearing that emptied the folder would lose
    // them.
    engine::Preferences::Open(folder.string());
    engine::Preferences::SetFloat("Normal", 12.5f);
    ASSERT_TRUE(engine::Preferences::Save());
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    GameHistory::Record(Game(GameType::Normal, 12.5));
    GameHistory::Record(Game(GameType::Timed, 30));
    EXPECT_TRUE(GameHistory::Clear());
    EXPECT_TRUE(GameHistory::All().empty());
    engine::Preferences::Open(folder.string());
    EXPECT_EQ(engine::Preferences::GetFloat("Normal"), 12.5f);
    engine::Preferences::DeleteAll();
}

TEST_F(GameHistoryTest, AnUnusableFolderKeepsNoHistoryAndCrashesNothing) {
    const auto file = folder / "a-file";
    { std::ofstream(file) << "x"; }
    // No folder can be made beneath a plain file, whatever the permissions, so the opening has to
    // fail.
    GameHistory::Open((file / "below").string(), GameHistory::Writer::Thread); // a folder under a file
    GameHistory::Record(Game(GameType::Normal, 10));
    GameHistory::Flush();
    EXPECT_EQ(GameHistory::Written(), 0);
    EXPECT_TRUE(GameHistory::All().empty());
    EXPECT_TRUE(engine::Log::Contains("History: cannot open"));
}

TEST_F(GameHistoryTest, NothingIsRecordedWhileNoHistoryIsOpen) {
    // Dropped, not held back for the next Open.
    GameHistory::Record(Game(GameType::Normal, 10));
    GameHistory::Open(folder.string(), GameHistory::Writer::Thread);
    EXPECT_TRUE(GameHistory::All().empty());
}

} // namespace

} // namespace quorrel

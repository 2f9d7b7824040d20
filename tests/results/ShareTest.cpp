// Sharing a screenshot: the texts word for word, the file in the cache folder handed to the share
// sheet only once it has been written, each press its own capture, and a file that cannot be
// written sharing nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "results/ResultsFixture.h"
#include "results/ScreenshotShare.h"
#include "results/ShareTexts.h"

namespace quorrel {

namespace {

// Checks the share texts as plain strings, then presses the share button on the result and
// highscores screens and reads what reached the share sheet's record. A press asks the fixture's
// fake backend for a capture; a frame hook later writes the file and reports back, and only then
// may a share be recorded. Tests therefore run a few frames between the tap and the checks. The
// failure cases take away the folder or the backend and expect no share at all.
std::string Link() { return ShareTexts::StoreLink(); }

TEST(ShareTexts, StoreLinkIsTheStorePageAddressWithThePackageIdentifier) {
    const std::string link = Link();
    EXPECT_NE(link.find("/store/apps/details?id="), std::string::npos) << link;
    const std::string id = engine::App::PackageId();
    // An empty identifier would make the comparison of the link's ending pass for any link.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(link.substr(link.size() - id.size()), id);
    // The link is pasted at the end of a sentence, where a space would cut it short.
    EXPECT_EQ(link.find(' '), std::string::npos);
}

TEST(ShareTexts, ResultTextOfEachGame) {
    struct Case {
        GameType Game;
        float Time;
        int Tiles;
        const char* Before; // the text up to the link
    };
    // Compared character for character, including "InRoman" without a space. Reverse finishes on
    // tile 1 but its text names Tile 50, Infinite leaves the time out, and Timed reads "60
    // seconds" where the others use three decimals.
    const Case cases[] = {
        {GameType::Normal, 23.4567f, 50,
         "Hey Guys check this out, I reached Tile 50 in 23.457 s. In Normal 50 Game. Get the game at "},
        {GameType::Roman, 40.12f, 50,
         "Hey Guys check this out, I reached Tile \"L\" in 40.120 s. InRoman Numerals Game. Get the game at "},
        {GameType::Timed, 60.0f, 12, "Hey Guys check this out, I reached Tile 12 in 60 seconds. Get the game at "},
        {GameType::Mirror, 9.5f, 50,
         "Hey Guys check this out, I reached Tile 50 in 9.500 s. In Mirror 50 Game. Get the game at "},
        {GameType::Reverse, 31.0f, 1,
         "Hey Guys check this out, I reached Tile 50 in 31.000 s. In Reverse 50 Game. Get the game at "},
        {GameType::Infinite, 74.2f, 31,
         "Hey Guys check this out, I reached Tile 31 in Infinite Mode Game. Get the game at "},
        // Wrong taps used up on tile 17: the sentence still says Tile 50, with the play time.
        {GameType::Normal, 8.25f, 17,
         "Hey Guys check this out, I reached Tile 50 in 8.250 s. In Normal 50 Game. Get the game at "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareTexts::Result(c.Game, c.Time, c.Tiles), c.Before + Link()) << GameTypeName(c.Game);
}

TEST(ShareTexts, HighscoresTextNamesNoFigure) {
    EXPECT_EQ(ShareTexts::Highscores(), "Hey guys this is my records in QUORREL. I challenge you to beat them all. "
                                        "Common!!!. Get the game at " +
                                            Link());
    // Compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(ShareTexts::Subject, "Quorrel");
}

class Sharing : public ResultsFixture {
protected:
    // Read in binary so the bytes come back unchanged. A file that cannot be opened gives an empty
    // string, which then fails the caller's comparison.
    static std::string FileContent(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A finished Mirror game of 9.5 s on the result screen, ready for taps.
    void OpenMirrorResult() {
        Modes::Mode = GameType::Mirror;
        MyUtility::ElapsedTime = 9.5f;
        MyUtility::TileReached = 50;
        Open(4);
        // Lets the grow-in finish, so the tap is aimed at a button of full size.
        Seconds(0.6f);
    }
};

TEST_F(Sharing, TheResultShareHandsTheWrittenFileSubjectAndTextToTheShareSheet) {
    OpenMirrorResult();
    Tap("ShareButton");
    EXPECT_EQ(SoundsNamed("RightClickSFX"), 1);
    // Tap has already run one frame, so the press is handled by now, but the backend has not yet
    // reported the file as written.
    EXPECT_TRUE(engine::Services::Record().Shares.empty()) << "nothing goes out before the file is written";
    Frames(2);
    const auto& shares = engine::Services::Record().Shares;
    ASSERT_EQ(shares.size(), 1u);
    const engine::ShareRequest& r = shares[0].Request;
    EXPECT_EQ(r.File, (folder / "cache" / "shared img.png").string());
    EXPECT_EQ(r.Mime, "");
    EXPECT_EQ(r.Subject, "Quorrel");
    EXPECT_EQ(r.Text, "Hey Guys check this out, I reached Tile 50 in 9.500 s. In Mirror 50 Game. Get the game at " +
                          Link());
    // The fake backend numbers its files, so this shows the shared file holds the first capture of
    // this test.
    EXPECT_EQ(FileContent(r.File), "capture 1");
    EXPECT_TRUE(engine::Log::Contains(r.Text)) << "the finished text is logged";
}

// Both captures use one path. The second write truncates the file, so both requests name the same
// file and it ends up holding "capture 2".
TEST_F(Sharing, TwoSharesInARowEachCaptureAndTheSecondFileReplacesTheFirst) {
    OpenMirrorResult();
    Tap("ShareButton");
    Tap("ShareButton");
    Frames(3);
    const auto& shares = engine::Services::Record().Shares;
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(capture.Paths.size(), 2u);
    EXPECT_EQ(shares[0].Request.File, shares[1].Request.File);
    EXPECT_EQ(FileContent(shares[1].Request.File), "capture 2");
    // Counts everything in the cache folder, so a numbered copy or a leftover temporary file would
    // fail.
    std::size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder / "cache")) ++files;
    EXPECT_EQ(files, 1u);
}

// On the desktop each share leaves a note on screen; the next share's picture is of the screen
// without it.
TEST_F(Sharing, ThePictureOfAShareNeverCarriesTheNoteOfTheLastOne) {
    OpenMirrorResult();
    // Stands in for the note an earlier share would have left.
    engine::Notes::Show("Picture saved and text copied\n/tmp");
    Frames(1);
    // Without a note on screen here, the check on the picture would pass for nothing.
    ASSERT_NE(engine::Notes::Current(), nullptr);
    Tap("ShareButton");
    Frames(2);
    ASSERT_EQ(capture.WithNote.size(), 1u);
    // The backend notes this at the moment the capture is requested, so the note must be dismissed
    // before that call, not after it.
    EXPECT_FALSE(capture.WithNote[0]);
    EXPECT_EQ(engine::Notes::Record().size(), 1u) << "the dismissed note is still on record";
}

TEST_F(Sharing, AFileThatCannotBeWrittenSharesNothingAndTheScreenGoesOn) {
    // The cache folder's place is taken by a plain file, so nothing can be written under it.
    std::ofstream(folder / "blocker") << "not a folder";
    // Launch has already set a usable cache path during SetUp, so this has to come after it and
    // before the press.
    engine::App::SetTemporaryCachePath((folder / "blocker" / "cache").string());
    OpenMirrorResult();
    Tap("ShareButton");
    Frames(3);
    // The capture is still asked for once; the failure arrives through its callback, and that is
    // what must stop the share.
    EXPECT_EQ(capture.Paths.size(), 1u);
    EXPECT_TRUE(engine::Services::Record().Shares.empty());
    EXPECT_TRUE(engine::Log::Contains("nothing is shared"));
    // The failed share must not leave the screen stuck: the next button still works, and 0.8 s
    // covers the shrink-out.
    Tap("HomeButton");
    Seconds(0.8f);
    EXPECT_EQ(Scene(), 0);
}

TEST_F(Sharing, AShareWithoutAnyCaptureBackendSharesNothing) {
    // Removes the backend that SetUp installed, so no callback will come.
    engine::Capture::SetBackend(nullptr);
    OpenMirrorResult();
    Tap("ShareButton");
    Frames(2);
    EXPECT_TRUE(engine::Services::Record().Shares.empty());
}

TEST_F(Sharing, TheHighscoresShareIsTheSameWhateverTheRecords) {
    Open(5);
    Seconds(0.6f);
    Tap("ShareButton");
    Frames(2);
    ASSERT_EQ(engine::Services::Record().Shares.size(), 1u);
    // A copy, not a reference, because Relaunch below starts the record of shares anew.
    const engine::ShareRequest first = engine::Services::Record().Shares[0].Request;
    EXPECT_EQ(first.Subject, "Quorrel");
    EXPECT_EQ(first.Text, ShareTexts::Highscores());
    EXPECT_EQ(first.File, ScreenshotShare::FilePath());

    engine::Preferences::SetFloat("Normal", 12.5f);
    engine::Preferences::SetInt("Timed", 37);
    // Saves the two records and reads them back in the new run.
    Relaunch();
    Open(5);
    Seconds(0.6f);
    // Proves the new record is really on screen; otherwise equal texts would say nothing about
    // records.
    ASSERT_EQ(TextOf("Normal"), "12.500 s");
    Tap("ShareButton");
    Frames(2);
    ASSERT_EQ(engine::Services::Record().Shares.size(), 1u);
    EXPECT_EQ(engine::Services::Record().Shares[0].Request.Text, first.Text);
}

} // namespace

} // namespace quorrel

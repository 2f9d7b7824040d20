// A challenge on the screens around a game: the lobby's card says what is to beat (only in that
// game's lobby), the result's card how it went, its share leads to a new challenge on the same
// board, and a game picked on the selection is the player's own again.
#include <gtest/gtest.h>

#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "results/ResultsFixture.h"
#include "results/ShareTexts.h"
#include "support/ChallengeMaker.h"

namespace quorrel {

namespace {

class ChallengeScreens : public ResultsFixture {
protected:
    static std::string LabelText(const std::string& name) {
        engine::SceneObject* o = Object(name);
        engine::Label* l = o ? o->GetComponentInChildren<engine::Label>() : nullptr;
        return l ? l->Text : "<none>";
    }
};


TEST_F(ChallengeScreens, TheLobbyOfTheChallengesGameSaysWhatIsToBeat) {
    Challenges::Accept(MakeChallenge(GameType::Timed, 3, 31, 60000, true));
    EXPECT_EQ(Modes::Mode, GameType::Timed);
    Open(2);
    EXPECT_EQ(LabelText("ChallengeText"), "A FRIEND'S CHALLENGE\nTO BEAT: TILE 31");
    // Another game's lobby has no card, and its title keeps its place.
    Relaunch();
    Challenges::Accept(MakeChallenge(GameType::Timed, 3, 31, 60000, true));
    Modes::Mode = GameType::Roman;
    Open(2);
    EXPECT_EQ(Object("ChallengeCard"), nullptr);
}

TEST_F(ChallengeScreens, TheResultSaysHowItWentAndItsShareIsANewChallengeOnTheSameBoard) {
    Modes::Mode = GameType::Normal;
    Challenges::Played = MakeChallenge(GameType::Normal, 9, 50, 20000, true);
    Challenges::LastSeed = 9;
    MyUtility::ElapsedTime = 18.5f;
    MyUtility::TileReached = 50;
    MyUtility::EndedProperly = true;
    Open(4);
    Seconds(1);
    EXPECT_TRUE(Shown("ChallengeCard"));
    EXPECT_EQ(LabelText("ChallengeResult"), "CHALLENGE BEATEN\n1.500 s FASTER");
    Tap("ShareButton");
    Frames(3);
    ASSERT_EQ(engine::Services::Record().Shares.size(), 1u);
    const engine::ShareRequest& shared = engine::Services::Record().Shares[0].Request;
    EXPECT_EQ(shared.Text, ShareTexts::Result(GameType::Normal, 18.5f, 50)) << "the text stays word for word";
    EXPECT_EQ(shared.Url, "https://quorrel.example.org/play/?c=" +
                              ChallengeCode::Encode(MakeChallenge(GameType::Normal, 9, 50, 18500, true)));
    // In the browser the link is the page's own address.
    engine::App::SetPageAddress("http://127.0.0.1:8080/");
    Tap("ShareButton");
    Frames(3);
    ASSERT_EQ(engine::Services::Record().Shares.size(), 2u);
    EXPECT_EQ(engine::Services::Record().Shares[1].Request.Url.rfind("http://127.0.0.1:8080/?c=", 0), 0u);
}

TEST_F(ChallengeScreens, AGameOfThePlayersOwnShowsNoChallengeCardButItsShareIsOne) {
    Modes::Mode = GameType::Infinite;
    Challenges::LastSeed = 77;
    MyUtility::ElapsedTime = 30.0f;
    MyUtility::TileReached = 40;
    Open(4);
    Seconds(1);
    EXPECT_EQ(Object("ChallengeCard"), nullptr);
    Tap("ShareButton");
    Frames(3);
    ASSERT_EQ(engine::Services::Record().Shares.size(), 1u);
    const auto read = ChallengeCode::FromText(engine::Services::Record().Shares[0].Request.Url);
    ASSERT_TRUE(read.Value) << read.Error;
    EXPECT_EQ(read.Value->Game, GameType::Infinite);
    EXPECT_EQ(read.Value->Seed, 77u);
    EXPECT_EQ(read.Value->TileReached, 40);
}

TEST_F(ChallengeScreens, PickingAGameOnTheSelectionEndsTheChallenge) {
    Challenges::Accept(MakeChallenge(GameType::Normal, 3, 50, 9000, true));
    Open(1);
    Seconds(1.5f);
    Tap("Normal");
    EXPECT_FALSE(Challenges::Open) << "the same game picked again is a game of the player's own";
}

} // namespace

} // namespace quorrel

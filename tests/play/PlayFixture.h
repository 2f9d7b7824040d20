// What the play-scene tests share: a clean engine and stores, a preferences folder of their own,
// the game's scenes booted at the play scene, taps on tiles by number, and a peer that reads the
// controller's working state.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Modes.h"
#include "play/GameManager.h"
#include "play/NextTile.h"
#include "play/Tile.h"
#include "scenes/Scenes.h"
#include "stores/MyUtility.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

// Reads (and for a few set-ups writes) the controller's private state.
class GameManagerTestPeer {
public:
    explicit GameManagerTestPeer(GameManager* g) : gm(g) {}
    std::vector<std::int32_t>& first25() { return gm->first25; }
    std::vector<std::int32_t>& next25() { return gm->next25; }
    bool Pause() const { return gm->Pause; }
    bool FocusMode() const { return gm->FocusMode; }
    std::int32_t FindButtonClicksAllowed() const { return gm->FindButtonClicksAllowed; }
    std::int32_t WrongClicksAllowed() const { return gm->WrongClicksAllowed; }
    std::int32_t WrongClicks() const { return gm->WrongClicks; }
    std::int32_t TempTileNumber() const { return gm->TempTileNumber; }
    float elapsedTime() const { return gm->elapsedTime; }
    float CountDownTime() const { return gm->CountDownTime; }
    float Interval() const { return gm->Interval; }
    std::int32_t IntervalCount() const { return gm->IntervalCount; }
    bool animateTimerText() const { return gm->animateTimerText; }
    bool TimerRunning() const { return gm->timer.IsRunning(); }
    double TimerElapsed() const { return gm->timer.Elapsed(); }
    const std::shared_ptr<std::vector<float>>& elapsedTimeList() const { return gm->elapsedTimeList; }
    std::size_t TileCount() const { return gm->AllTilesOneDim.size(); }
    std::size_t Panels145() const { return gm->panels145.size(); }
    std::size_t Panels2bcd() const { return gm->panels2bcd.size(); }
    std::size_t Panels23() const { return gm->panels23.size(); }
    std::uint64_t dealSeed() const { return gm->dealSeed; }

private:
    GameManager* gm;
};

class PlayFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Preferences::Open(folder.String());
        // A try left in each gated game unless a test says otherwise.
        MyUtility::InfiniteFreeGames = MyUtility::RomanFreeGames = MyUtility::MirrorFreeGames = 1;
        engine::Random::Seed(7);
        quorrel::RegisterScenes();
    }

    // Boots the play scene of `game` and runs its first frame (the starts run before it).
    static void Open(GameType game) {
        Modes::Mode = game;
        engine::FrameLoop::Boot(3);
        Frames(1);
    }
    // Runs frames until the countdown has ended and the stopwatch runs.
    static void Play() {
        for (int i = 0; i < 600 && (!Peer().TimerRunning() || Peer().Pause()); ++i) Frames(1);
        ASSERT_TRUE(Peer().TimerRunning());
    }
    static void OpenAndPlay(GameType game) {
        Open(game);
        Play();
    }

    static GameManager* Manager() { return engine::World::Get().FindComponent<GameManager>(); }
    static GameManagerTestPeer Peer() { return GameManagerTestPeer(Manager()); }

    static std::vector<Tile*> Tiles() {
        std::vector<Tile*> out;
        for (int i = 0; i < 25; ++i) {
            engine::SceneObject* o = Object("Tile" + std::string(i < 10 ? "0" : "") + std::to_string(i));
            out.push_back(o ? o->GetComponent<Tile>() : nullptr);
        }
        return out;
    }
    static Tile* TileShowing(std::int32_t number) {
        for (Tile* t : Tiles())
            if (t && t->Number == number) return t;
        return nullptr;
    }
    // A press and release on the object's centre, delivered in the next frame.
    static void TapAt(engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        engine::Input::QueueTap(o->ScreenRect().Center());
        Frames(1);
    }
    static void Tap(const std::string& name) { TapAt(Object(name)); }
    // Taps the box of the tile that shows `number`.
    static void TapNumber(std::int32_t number) {
        Tile* t = TileShowing(number);
        ASSERT_NE(t, nullptr) << "no tile shows " << number;
        TapAt(t->Owner()->Find("Box"));
    }
    // Taps the box of a tile that does not show the number to tap next.
    static void TapWrong() {
        for (Tile* t : Tiles())
            if (t && t->Number != 0 && t->Number != Manager()->NextTileNum()) return TapAt(t->Owner()->Find("Box"));
        FAIL() << "every tile shows the target";
    }
    static void TapInOrder(int count) {
        for (int i = 0; i < count; ++i) {
            TapNumber(Manager()->NextTileNum());
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    static int SoundsNamed(const std::string& clip) {
        int n = 0;
        for (auto& s : engine::Services::Record().Sounds) n += s.Clip == clip;
        return n;
    }

    TempFolder folder{"play"};
};

} // namespace quorrel

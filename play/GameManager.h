// The play scene's controller: deals the board, judges nothing itself (the tiles do) but keeps the
// sequence, the clocks and the wrong-tap allowance, ends the game and hands its figures on, and
// answers the tool buttons: lens, focus mode, pause, continue, restart and exit.
#pragma once
#include "engine/core/DumpValue.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/platform/Stopwatch.h"
#include "engine/ui/Label.h"
#include "game/Challenge.h"

namespace quorrel {

class NextTile;
class Tile;

class GameManager : public engine::Component {
public:
    // --- set by the scene
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::SceneObject> HideNumberPanel;
    engine::Ref<engine::SceneObject> PauseMenu;
    engine::Ref<engine::SceneObject> PauseButtonObject;
    engine::Ref<engine::SceneObject> CountDownPanel;
    engine::Ref<engine::SceneObject> GameOverPanel;
    engine::Ref<engine::SceneObject> RestartButton;
    engine::Ref<engine::Label> FindButtonText;
    engine::Ref<engine::Label> WrongClicksText; // its parent object is the counter's frame
    engine::Ref<engine::Label> TimeText;
    engine::Ref<engine::Label> HighscoreText;

    // The set-up (before anything of the scene starts), the play start and the per-frame step.
    void Awake() override;
    void Start() override;
    void Update() override;
    // The app sent to the background or brought back: a running game is found paused.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // --- read by the tiles and the target
    NextTile* GetNextTile() const;
    std::int32_t NextTileNum() const { return nextTileNum; }
    std::int32_t SetCount() const { return setCount; }
    // The game is halted: the opening countdown, a pause (with its shrink and the grow-back of
    // a continue) or the end. Taps on the board are not judged then.
    bool Halted() const { return Pause; }

    // --- the sequence (called by the tiles)
    // Advances the sequence after a right tap; the tapped tile's replacement number, 0 for none.
    std::int32_t GetNextNumber();
    // The number the tile showing the one to tap next takes after its right tap (0: none).
    std::int32_t UpcomingTileNumber() const { return next25.empty() ? 0 : next25.front(); }
    // Tells the tiles what they show next, so that text is made before the tap.
    void MarkUpcoming();
    // Counts a wrong tap; ends the game when the allowance is used up.
    void WrongClickUpdate();
    // Ends the game; runs once per play scene.
    void EndGame();
    // The per-tap bookkeeping, at each right tap before the sequence advances.
    void UpdateTimer();

    // --- bound to the play screen's buttons
    void FindButton();
    void FocusButton();
    void PauseButton();
    void ContinueButton();
    void RestartMethod();
    void ExitButton();

    // Every field the game's rules name, with its value, in declaration order, for a state dump.
    engine::DumpValue Describe() const;

    // Start values of the clocks.
    static constexpr float TimedSeconds = 60.0f;
    static constexpr float InfiniteInterval = 10.0f;
    static constexpr std::int32_t InfiniteIntervalCount = 10;
    static constexpr float InfiniteIntervalFraction = 0.9f;

private:
    friend class GameManagerTestPeer;

    void LoadRequiredTiles();
    std::vector<std::int32_t> RandomRangeList(std::int32_t start);
    void TopUpQueue();
    engine::Routine ShowCountDoown();
    engine::Routine AnimatePanels();
    engine::Routine SaveRecordWhenKept();
    void StepClocks();
    void PulseHaltedClock();
    void ShrinkPanels(const std::vector<engine::Ref<engine::SceneObject>>& group, float duration);
    void HandOnFigures();
    // Play has just begun or resumed: the clock runs from here, unless the app is away.
    void RunClock();
    std::int32_t TileReachedNow() const;
    // Hands the finished game to the games' history (written off the frame).
    void RecordInHistory() const;
    // Wraps a tween callback so it does nothing once this controller is gone.
    template <class F>
    auto WhileAlive(F f) {
        return [self = engine::Ref<GameManager>(this), f]() {
            if (self) f();
        };
    }

    // --- fields in the order the game's rules declare them
    engine::Ref<NextTile> nextTile; // the rules' NextTile field, named apart from its type
    std::int32_t nextTileNum = 0;
    std::int32_t setCount = 0;
    std::vector<engine::Ref<Tile>> AllTilesOneDim;
    std::vector<std::int32_t> first25;
    std::vector<std::int32_t> next25;
    bool FocusMode = false;
    std::vector<engine::Ref<engine::SceneObject>> panels145;
    std::vector<engine::Ref<engine::SceneObject>> panels2bcd;
    std::vector<engine::Ref<engine::SceneObject>> panels23;
    bool Pause = false;
    std::int32_t FindButtonClicksAllowed = 0;
    std::int32_t WrongClicksAllowed = 0;
    std::int32_t WrongClicks = 0;
    std::int32_t TempTileNumber = 0;
    engine::Stopwatch timer;
    float elapsedTime = 0.0f;
    float lastClickElapsedTime = 0.0f;
    std::shared_ptr<std::vector<float>> elapsedTimeList = std::make_shared<std::vector<float>>();
    float CountDownTime = 0.0f;
    float Interval = 0.0f;
    std::int32_t IntervalCount = 0;
    float IntervalFraction = 0.0f;
    bool animateTimerText = false;
    // --- for the games' history
    std::int64_t startedAtMs = 0;
    bool focusUsed = false;
    // --- the deal: the seed of this game's board and the stream every number is drawn from
    std::uint64_t dealSeed = 0;
    engine::RandomStream dealRandom;
    std::optional<Challenge> playedChallenge;
};

} // namespace quorrel

// The play scene's controller. Every tween here runs with the tweening library's default ease;
// the timings are part of how the game feels and are kept exactly.
#include "play/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Version.h"
#include "audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "game/Modes.h"
#include "game/NumberFormat.h"
#include "history/GameHistory.h"
#include "lobby/AdManager.h"
#include "play/NextTile.h"
#include "play/Tile.h"
#include "stores/MyUtility.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;
using engine::Tweens;
using engine::Vec3;

namespace {

// Both are local scales: panels are hidden by shrinking them to zero and come back by growing to
// full size, so they can stay active throughout.
constexpr Vec3 Full{1, 1, 1};
constexpr Vec3 Nothing{0, 0, 0};
constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color White{1, 1, 1, 1};
// About 0.39, the alpha FocusButton fades the tile and panel images back to when focus mode goes
// off. It has to match their normal look in the scene, or one on-and-off of focus mode would leave
// them changed.
constexpr float RestingAlpha = 100.0f / 255.0f;
constexpr engine::Color FocusOnColor = engine::Color::FromBytes(0, 255, 255, 100);
constexpr engine::Color FocusOffColor = engine::Color::FromBytes(0, 0, 0, 255);

// The result holds Refs instead of raw pointers because the lists are kept for the whole game;
// each use then checks whether the object still exists.
std::vector<Ref<SceneObject>> Tagged(const std::string& tag) {
    std::vector<Ref<SceneObject>> out;
    for (SceneObject* o : engine::World::Get().FindAllWithTag(tag)) out.emplace_back(o);
    return out;
}

// A label that is unset or already gone is skipped, so callers need no check of their own.
void SetText(const Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->Text = text;
}

std::string Decimal(std::int32_t n) { return std::to_string(n); }

// Two lines for the Infinite clock: the time left, underlined, above the interval in force. With
// 7.35 seconds left of a 9 second interval it shows 7.35 over 9.00.
std::string InfiniteClock(std::string firstLine, float interval) {
    return "<u>" + firstLine + "</u>\n" + NumberFormat::TwoDecimals(interval);
}

// The names of the objects still alive, for a state dump.
engine::DumpValue Names(const std::vector<Ref<SceneObject>>& objects) {
    engine::DumpValue::List names;
    for (auto& r : objects)
        if (r) names.emplace_back(r->Name);
    return names;
}

} // namespace

// ---------------------------------------------------------------- set-up

NextTile* GameManager::GetNextTile() const { return nextTile.Get(); }

void GameManager::Awake() {
    CHECK_REFERENCES("GameManager", audioManager, HideNumberPanel, PauseMenu, PauseButtonObject, CountDownPanel,
                     GameOverPanel, RestartButton, FindButtonText, WrongClicksText, TimeText, HighscoreText);
    timer.Reset();
    engine::Log::Info(GameTypeName(Modes::Mode));
    FindButtonClicksAllowed = 3;
    // WrongClickUpdate ends the game when this drops below zero, so 3 means the fourth wrong tap
    // ends it, and 0 means the first one does in an Infinite game.
    WrongClicksAllowed = Modes::Mode == GameType::Infinite ? 0 : 3;
    MyUtility::LoadScores();
    SetText(FindButtonText, Decimal(FindButtonClicksAllowed));
    SetText(WrongClicksText, Decimal(WrongClicksAllowed));
    if (PauseMenu) PauseMenu->SetActive(false);
    if (CountDownPanel) CountDownPanel->SetActive(true);
    // Done in Awake because each tile shows its number in its own Start, which must find the
    // number already dealt.
    LoadRequiredTiles();
}

void GameManager::LoadRequiredTiles() {
    engine::World& world = engine::World::Get();
    nextTile = Ref<NextTile>(world.FindComponent<NextTile>());
    AllTilesOneDim.clear();
    for (Tile* t : world.FindComponents<Tile>()) AllTilesOneDim.emplace_back(t);

    // The game's own stream: an open challenge's seed deals its board, any other game gets one
    // from the shared generator. Every number the game deals comes from this stream.
    playedChallenge = Challenges::For(Modes::Mode);
    // The seed is kept apart from the stream because HandOnFigures passes it on at the end, when
    // the stream itself has moved on.
    dealSeed = playedChallenge ? playedChallenge->Seed : engine::Random::NextSeed();
    dealRandom = engine::RandomStream(dealSeed);

    nextTileNum = 1;
    setCount = 0;
    // The order of these two draws is part of the deal: swapping them would give another board for
    // the same seed. Reverse therefore draws in this same order and exchanges the finished lists
    // afterwards.
    first25 = RandomRangeList(1);
    next25 = RandomRangeList(26);
    if (Modes::Mode == GameType::Reverse) {
        nextTileNum = 50;
        std::swap(first25, next25); // the board is dealt 26 to 50, the queue holds 1 to 25
    }
    // The list order of the tiles decides which one gets which number. The double bound copes with
    // a scene that has more or fewer tiles than the block has numbers.
    for (std::size_t i = 0; i < AllTilesOneDim.size() && i < first25.size(); ++i)
        if (Tile* t = AllTilesOneDim[i].Get()) t->Number = first25[i]; // each tile shows it in its own start
}

// Every block is drawn through here, so setCount is the number of blocks dealt so far. It stands
// at 2 after the set-up, and TopUpQueue works out the next block's first number from it.
std::vector<std::int32_t> GameManager::RandomRangeList(std::int32_t start) {
    std::vector<std::int32_t> result = Deal::Shuffled(dealRandom, start);
    ++setCount;
    return result;
}

// ---------------------------------------------------------------- play start and countdown

void GameManager::Start() {
    Modes::Staus = GameStaus::Playing;
    // Taken before the opening countdown, so the span from start to end in the history is longer
    // than the play seconds, which come from the stopwatch and leave out the countdown and pauses.
    startedAtMs = GameHistory::NowMs();
    MyUtility::GameStarted();
    AdManager::ShowInterstetialADCheck();
    if (MyUtility::DisableReplayOrWatchAD() && RestartButton) RestartButton->SetActive(false);
    // A game counts as properly ended unless WrongClickUpdate says otherwise. The flag is static
    // and would otherwise carry over from the game before.
    MyUtility::EndedProperly = true;
    SetText(HighscoreText, MyUtility::GameHighscoreText);

    // The three groups are looked up once and reused by focus mode and the closing animations. The
    // first and third grow in here and shrink away at the end; the second is resized by focus mode
    // alone.
    panels145 = Tagged("Hide145");
    panels2bcd = Tagged("Hide2bcd");
    panels23 = Tagged("Hide23");
    for (const auto* group : {&panels145, &panels23})
        for (auto& r : *group)
            if (SceneObject* o = r.Get()) {
                o->Scale = Nothing;
                Tweens::ScaleTo(o, Full, 0.25f);
            }

    // Modes other than these two leave the countdown fields at zero and show the elapsed time
    // counting up instead.
    if (Modes::Mode == GameType::Timed) {
        CountDownTime = TimedSeconds;
    } else if (Modes::Mode == GameType::Infinite) {
        CountDownTime = InfiniteInterval;
        Interval = InfiniteInterval;
        IntervalCount = InfiniteIntervalCount;
        IntervalFraction = InfiniteIntervalFraction;
    }

    // Held by a shared pointer because HandOnFigures gives the same list to MyUtility, where it
    // has to outlive this controller.
    elapsedTimeList = std::make_shared<std::vector<float>>();
    elapsedTime = 0;
    lastClickElapsedTime = 0;
    StartRoutine(ShowCountDoown());
}

engine::Routine GameManager::ShowCountDoown() {
    if (Modes::Mode == GameType::Infinite) SetText(TimeText, InfiniteClock("10.00", InfiniteInterval));
    else if (Modes::Mode == GameType::Timed) SetText(TimeText, "60.00");
    else SetText(TimeText, "0.00");
    // Stays set until RunClock clears it. Meanwhile the clocks stand still, taps on the board are
    // not judged and PauseButton returns at once, so the back key does nothing during the
    // countdown.
    Pause = true;

    // The scene's countdown text reads "START" on its first line and the counting steps below;
    // a line drops off the end every second until only "START" is left.
    SceneObject* panel = CountDownPanel.Get();
    Ref<engine::Label> label(panel ? panel->GetComponentInChildren<engine::Label>() : nullptr);
    const std::string fullText = label ? label->Text : std::string("START");
    float seconds = 0;
    if (audioManager) audioManager->PlayCountDownSFX();
    // The lambda captures this routine's locals by reference. That holds because they live in the
    // coroutine's frame, which lasts while it is suspended. If the label goes away, the wait ends
    // instead of hanging.
    engine::WaitUntil lastLineGone{[&]() {
        engine::Label* l = label.Get();
        if (!l) return true;
        seconds += engine::Time::Delta();
        if (seconds > 1) {
            seconds = 0;
            // The shown text is a leading part of fullText, so a break has the same index in both.
            // From "START\n1\n2" the cut at 7 leaves "START\n1", and the next one at 5 leaves
            // "START".
            const std::size_t lastBreak = l->Text.rfind('\n');
            l->Text = fullText.substr(0, lastBreak);
        }
        return l->Text == "START";
    }};
    co_await lastLineGone;
    // "START" alone stays up for one more second before the panel shrinks away and the clock
    // begins.
    co_await engine::WaitSeconds{1};

    auto run = WhileAlive([this] { RunClock(); });
    if (SceneObject* p = CountDownPanel.Get()) Tweens::ScaleTo(p, Nothing, 0.25f).OnComplete(run);
    else run();
}

// The background event that came while the game was halted found nothing to pause; a game
// that begins or resumes while the player is away is paused at once, so it never plays
// unattended (an Infinite game would run out and spend its free try).
void GameManager::RunClock() {
    // PauseButton returns when Pause is set and halts the game just when the timer runs, so both
    // lines must come before the check for an app that is away.
    Pause = false;
    timer.Start();
    if (engine::Input::AppPaused()) PauseButton();
}

// ---------------------------------------------------------------- per frame

void GameManager::Update() {
    // The back key is handled before the clocks, so the frame that pauses takes no more time off
    // the countdown.
    if (MyUtility::BackKeyPressed()) PauseButton();
    if (!Pause) StepClocks();
    if (Pause && animateTimerText) PulseHaltedClock();
}

void GameManager::StepClocks() {
    // The stopwatch stands still during a pause, so this is pure play time. It is refreshed once a
    // frame, and tap times and the final figures are read from this field, not from the stopwatch.
    elapsedTime = static_cast<float>(timer.Elapsed());
    const bool timed = Modes::Mode == GameType::Timed;
    const bool infinite = Modes::Mode == GameType::Infinite;
    if (!timed && !infinite) {
        SetText(TimeText, NumberFormat::TwoDecimals(elapsedTime));
        return;
    }
    // Real seconds, as the stopwatch: a slow frame takes its full time off the clock.
    CountDownTime -= static_cast<float>(engine::Time::RealDelta());
    // In an Infinite game UpdateTimer turns the clock white again at the next right tap; a Timed
    // clock gets no more time and stays red.
    if (CountDownTime < 2 && TimeText) TimeText->Tint = Red;
    SetText(TimeText, timed ? NumberFormat::TwoDecimals(CountDownTime)
                            : InfiniteClock(NumberFormat::TwoDecimals(CountDownTime), Interval));
    if (CountDownTime <= 0) {
        // The last step can take the clock below zero, so the text just written is replaced by a
        // plain 0.00. EndGame then sets Pause, which keeps this branch from running again.
        SetText(TimeText, timed ? std::string("0.00") : InfiniteClock("0.00", Interval));
        EndGame();
    }
}

void GameManager::PulseHaltedClock() {
    SceneObject* clock = TimeText ? TimeText->Owner() : nullptr;
    if (!clock) return;
    // The flag works as a latch: cleared when a punch starts and set when it completes, so Update
    // starts a new two-second pulse each time the last one ends, for as long as the game is
    // halted.
    animateTimerText = false;
    // Pausing and continuing set the latch again even if an earlier punch is still running, so
    // that one is rewound first; otherwise the new punch would start from a half-scaled clock.
    Tweens::RewindAndKill(clock);
    Tweens::PunchScale(clock, {0.1f, 0.1f, 0}, 2.0f, 10, 1).OnComplete(WhileAlive([this] { animateTimerText = true; }));
}

// ---------------------------------------------------------------- the sequence

std::int32_t GameManager::GetNextNumber() {
    // Must run first: it may refill the queue this method then takes from. New blocks go to the
    // back, so the front number already announced by MarkUpcoming is still the one handed out.
    UpdateTimer();
    nextTileNum += Modes::Mode == GameType::Reverse ? -1 : 1;
    if (NextTile* target = nextTile.Get()) target->UpdateText(nextTileNum);
    // Reached in the modes without refills: the 25 queued numbers are used up by the first 25
    // right taps, and from the 26th on the tapped tile gets 0, for no number.
    if (next25.empty()) return 0;
    const std::int32_t front = next25.front();
    next25.erase(next25.begin());
    return front;
}

// Just the tile holding the number to tap next is told its replacement; the others get 0, which
// also clears a mark left from before.
void GameManager::MarkUpcoming() {
    for (auto& r : AllTilesOneDim)
        if (Tile* t = r.Get()) t->ShowsNext(t->Number == nextTileNum ? UpcomingTileNumber() : 0);
}

void GameManager::TopUpQueue() {
    // Blocks of 25 follow one another (51-75, 76-100, ...), so the number to tap next is always
    // on the board or in the queue.
    if (next25.size() > 4) return;
    // With two blocks dealt this gives 2 * 25 + 1 = 51, then 76. The queue is refilled when four
    // numbers are left, before one is taken, so it does not run empty in the modes that call this.
    std::vector<std::int32_t> block = RandomRangeList(setCount * 25 + 1);
    next25.insert(next25.end(), block.begin(), block.end());
}

void GameManager::UpdateTimer() {
    // Stores the time since the previous right tap: taps at 1.5 and 2.25 seconds give 1.5 and
    // 0.75. Wrong taps add no entry, so their time falls into the next right one.
    elapsedTimeList->push_back(elapsedTime - lastClickElapsedTime);
    lastClickElapsedTime = elapsedTime;
    if (Modes::Mode == GameType::Infinite) {
        TopUpQueue();
        if (TimeText) TimeText->Tint = White;
        --IntervalCount;
        // The clock is refilled before the interval shrinks, so the tenth right tap still gives 10
        // seconds and the eleventh is the first to give 9. After twenty taps the interval is 8.1.
        CountDownTime = Interval;
        if (IntervalCount <= 0) {
            IntervalCount = InfiniteIntervalCount;
            Interval = Interval * IntervalFraction;
        }
    } else if (Modes::Mode == GameType::Timed) {
        TopUpQueue();
    }
}

void GameManager::WrongClickUpdate() {
    --WrongClicksAllowed;
    ++WrongClicks;
    if (WrongClicksAllowed < 0) {
        // An Infinite game lost to a wrong tap still counts as properly ended; in the other modes
        // the flag turns false, which also selects the other end sound in AnimatePanels.
        if (Modes::Mode != GameType::Infinite) MyUtility::EndedProperly = false;
        EndGame(); // the counter keeps showing 0
    } else {
        SetText(WrongClicksText, Decimal(WrongClicksAllowed));
    }
    if (engine::Label* counter = WrongClicksText.Get()) MyUtility::shakeButton2D(counter->Owner()->Parent());
}

// The game's end is kept at once, in one moment: the history row and the record (saved as soon
// as the history holds the game). The result screen takes the figures after the end animation.
void GameManager::EndGame() {
    // Pause is set here as well, so StepClocks stops and the board's taps are no longer judged
    // while the end animation runs.
    timer.Stop();
    Pause = true;
    Modes::Staus = GameStaus::GameOver;
    RecordInHistory();
    // Comes before SetHighScore, which is passed nothing: by then this game's figures are already
    // in MyUtility.
    HandOnFigures();
    MyUtility::SetHighScore();
    if (MyUtility::SavePending()) StartRoutine(SaveRecordWhenKept());
    StartRoutine(AnimatePanels());
}

engine::Routine GameManager::SaveRecordWhenKept() {
    // The wait's condition does the work itself: each check tries the save again, and the routine
    // ends once the call returns false.
    co_await engine::WaitUntil{[] { return !MyUtility::SaveWhenHistoryHolds(); }};
}

void GameManager::OnDestroy() {
    // Left before the history held the game (it cannot wait longer): the record is saved now.
    // With the history closed (the app's end) the quit's own save has kept it already.
    if (MyUtility::SavePending() && GameHistory::IsOpen()) {
        // The flush comes first so that the game's row has been written when the save asks whether
        // the history holds it.
        GameHistory::Flush();
        MyUtility::SaveWhenHistoryHolds();
    }
}

void GameManager::RecordInHistory() const {
    GameRecord game;
    game.Game = Modes::Mode;
    game.StartedAtMs = startedAtMs;
    game.EndedAtMs = GameHistory::NowMs();
    game.EndedProperly = MyUtility::EndedProperly;
    game.TileReached = TileReachedNow();
    game.PlaySeconds = GameRecord::Decimal(elapsedTime);
    // The score is the tile reached in modes where more is better, otherwise the play time.
    game.Score = GameRecord::HigherIsBetter(Modes::Mode) ? game.TileReached : game.PlaySeconds;
    game.WrongTaps = WrongClicks;
    // The 3 is the allowance set in Awake and the two must change together: with one use left, 3 -
    // 1 gives two uses.
    game.LensUses = 3 - FindButtonClicksAllowed;
    game.FocusUsed = focusUsed || FocusMode;
    // A copy, not a move: the result screen still needs the shared list.
    game.TapTimes = *elapsedTimeList;
    game.AppVersion = QUORREL_VERSION;
    game.Challenge = playedChallenge.has_value();
    GameHistory::Record(std::move(game));
}

void GameManager::ShrinkPanels(const std::vector<Ref<SceneObject>>& group, float duration) {
    for (auto& r : group)
        if (SceneObject* o = r.Get()) {
            // A panel may still be growing or changing for focus mode. That tween is ended first,
            // or two of them would set the same scale.
            Tweens::RewindAndKill(o);
            Tweens::ScaleTo(o, Nothing, duration);
        }
}

engine::Routine GameManager::AnimatePanels() {
    if (audioManager) {
        if (MyUtility::EndedProperly) audioManager->PlayCorrectEndSFX();
        else audioManager->PlayWrongEndSFX();
    }
    for (auto& r : AllTilesOneDim)
        if (Tile* t = r.Get()) {
            SceneObject* o = t->Owner();
            Tweens::RewindAndKill(o);
            Tweens::PunchRotation(o, {0, 0, -80}, 0.5f, 100, 1);
            Tweens::PunchScale(o, {0.5f, 0.5f, 0}, 0.5f, 50, 1);
        }
    // The tiles' half-second shake is followed by a second of rest. The whole sequence lasts 1.5 +
    // 0.5 + 2 = 4 seconds before the scene change is started.
    co_await engine::WaitSeconds{1.5f};

    ShrinkPanels(panels145, 0.5f);
    ShrinkPanels(panels23, 0.5f);
    co_await engine::WaitSeconds{0.5f};

    if (SceneObject* over = GameOverPanel.Get()) {
        over->Scale = Nothing;
        over->SetActive(true);
        Tweens::ScaleTo(over, Full, 0.75f);
    }
    co_await engine::WaitSeconds{2.0f};

    AdManager::ShowInterstetialADCheck();
    // This shrink and the delay of the scene change both last half a second, so the panel is gone
    // as the next scene comes.
    if (SceneObject* over = GameOverPanel.Get()) Tweens::ScaleTo(over, Nothing, 0.5f);
    StartRoutine(MyUtility::ChangeSceneWithDelay(engine::World::Get().ActiveSceneIndex() + 1, 0.5f));
}

void GameManager::HandOnFigures() {
    MyUtility::WrongClicks = WrongClicks;
    MyUtility::ElapsedTime = elapsedTime;
    MyUtility::TileReached = TileReachedNow();
    MyUtility::elapsedTimeList = elapsedTimeList;
    Challenges::LastSeed = dealSeed;
    Challenges::Played = playedChallenge;
}

std::int32_t GameManager::TileReachedNow() const {
    // The last number tapped right, 0 when none: counting down, that is the number above the
    // one still to tap, so a Reverse game lost after tapping 50 to 31 reached tile 31.
    if (Modes::Mode == GameType::Reverse) return nextTileNum >= 50 ? 0 : nextTileNum + 1;
    // Counting up starts at 1, so an untouched board gives 0; after tapping 1 to 7 the number to
    // tap is 8 and the result 7.
    return nextTileNum - 1;
}

// ---------------------------------------------------------------- tools and pause

void GameManager::FindButton() {
    if (Pause) return;
    SceneObject* pressed = engine::EventSystem::Selected();
    // Whether a use was left as the lens was pressed: the press that spends the last use still
    // finds, so the lens gives the three finds it promises.
    const bool hadUseLeft = FindButtonClicksAllowed > 0;
    // TempTileNumber is the number the lens last pointed out. Pressing again before that number is
    // tapped costs nothing and still works with no uses left; it starts at 0, so the first press
    // is charged.
    if (hadUseLeft && TempTileNumber != nextTileNum) {
        --FindButtonClicksAllowed;
        SetText(FindButtonText, Decimal(FindButtonClicksAllowed));
    }
    if (!hadUseLeft && TempTileNumber != nextTileNum) {
        if (audioManager) audioManager->PlayMagErrorClickSFX();
        MyUtility::WrongPunchRotaion(pressed);
        return;
    }
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton2D(pressed);
    TempTileNumber = nextTileNum;
    for (auto& r : AllTilesOneDim)
        if (Tile* t = r.Get(); t && t->Number == nextTileNum) t->ShakeRotateAndScale();
}

void GameManager::FocusButton() {
    if (audioManager) audioManager->PlayFocusModeActiveClickSFX();
    MyUtility::shakeButton2D();
    FocusMode = !FocusMode;
    // Once set it stays set, so the history knows focus mode was used even if it is off again at
    // the end.
    focusUsed = focusUsed || FocusMode;

    const Vec3 scale = FocusMode ? Nothing : Full;
    const float alpha = FocusMode ? 0.0f : RestingAlpha;
    for (const auto* group : {&panels145, &panels2bcd})
        for (auto& r : *group)
            if (SceneObject* o = r.Get()) Tweens::ScaleTo(o, scale, 0.25f);
    // This group is faded instead of scaled, and the object named "Countdown" is left out, so it
    // keeps its look in focus mode.
    for (auto& r : panels23) {
        SceneObject* o = r.Get();
        if (!o || o->Name == "Countdown") continue;
        if (auto* img = o->GetComponent<engine::Image>()) Tweens::FadeTo(img, alpha, 0.25f);
    }
    if (SceneObject* pressed = engine::EventSystem::Selected())
        if (auto* img = pressed->GetComponentInChildren<engine::Image>())
            Tweens::ColorTo(img, FocusMode ? FocusOnColor : FocusOffColor, 0.25f);
    for (auto& r : AllTilesOneDim)
        if (Tile* t = r.Get())
            if (auto* img = t->Owner()->GetComponent<engine::Image>()) Tweens::FadeTo(img, alpha, 0.25f);
}

void GameManager::PauseButton() {
    if (Pause) return;
    animateTimerText = true;
    // Pause is set along with stopping the stopwatch, so the two agree and RunClock can later undo
    // both.
    if (timer.IsRunning()) {
        timer.Stop();
        Pause = true;
    }
    if (audioManager) audioManager->PlayWrongClickSFX();
    MyUtility::shakeButton2D(PauseButtonObject.Get());
    if (SceneObject* menu = PauseMenu.Get()) {
        // Flattened before it is activated, so the menu does not flash up at full size before it
        // grows.
        menu->Scale = Nothing;
        menu->SetActive(true);
    }
    if (SceneObject* board = HideNumberPanel.Get()) Tweens::ScaleTo(board, Nothing, 0.25f);
    if (SceneObject* menu = PauseMenu.Get()) Tweens::ScaleTo(menu, Full, 0.25f);
}

void GameManager::ContinueButton() {
    if (!Pause) return;
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton();
    // The menu and the board move over the same time, half a second of delay and half a second of
    // tween. Pause stays set for that whole second, so no play time passes until the board is
    // back.
    if (SceneObject* menu = PauseMenu.Get()) Tweens::ScaleTo(menu, Nothing, 0.5f).Delay(0.5f);
    auto resume = WhileAlive([this] {
        // Must come before RunClock: if the app is away, RunClock pauses again and activates the
        // menu, and hiding it afterwards would leave a paused game without one.
        if (PauseMenu) PauseMenu->SetActive(false);
        animateTimerText = true;
        RunClock();
    });
    if (SceneObject* board = HideNumberPanel.Get()) Tweens::ScaleTo(board, Full, 0.5f).Delay(0.5f).OnComplete(resume);
    else resume();
}

void GameManager::RestartMethod() {
    if (!Pause) return;
    if (audioManager) audioManager->PlayRightClickSFX();
    MyUtility::shakeButton();
    auto leave = WhileAlive([this] {
        ShrinkPanels(panels145, 0.5f);
        ShrinkPanels(panels23, 0.5f);
        // Loads the same scene again. The 0.75 second delay leaves room for the half-second shrink
        // of the panels to finish.
        StartRoutine(MyUtility::ChangeSceneWithDelay(engine::World::Get().ActiveSceneIndex(), 0.75f));
    });
    if (SceneObject* menu = PauseMenu.Get()) Tweens::ScaleTo(menu, Nothing, 0.5f).Delay(0.5f).OnComplete(leave);
    else leave();
}

void GameManager::ExitButton() {
    // The status changes at the tap, ahead of the advert check and the closing animation.
    Modes::Staus = GameStaus::Menu;
    AdManager::ShowInterstetialADCheck();
    if (audioManager) audioManager->PlayWrongClickSFX();
    MyUtility::shakeButton();
    auto leave = WhileAlive([this] {
        ShrinkPanels(panels145, 0.5f);
        ShrinkPanels(panels23, 0.5f);
        MyUtility::MoveLeftToRightModeMenuUI = true;
        StartRoutine(MyUtility::ChangeSceneWithDelay(engine::World::Get().ActiveSceneIndex() - 1, 0.75f));
    });
    if (SceneObject* menu = PauseMenu.Get()) Tweens::ScaleTo(menu, Nothing, 0.25f).Delay(0.5f).OnComplete(leave);
    else leave();
}

// The argument is ignored: leaving and returning are handled alike, and a game already halted is
// left as it is. One still in its countdown is caught by RunClock.
void GameManager::OnApplicationPause(bool) {
    if (!Pause) PauseButton();
}

// ---------------------------------------------------------------- dump

engine::DumpValue GameManager::Describe() const {
    using engine::DumpValue;
    const NextTile* target = nextTile.Get();
    std::vector<std::int32_t> tiles;
    // A tile that is gone is listed as 0 instead of skipped, so the positions still match the
    // board.
    for (auto& r : AllTilesOneDim) tiles.push_back(r ? r->Number : 0);
    DumpValue f = DumpValue::Record();
    f.Add("NextTile", target ? DumpValue(target->Number) : DumpValue())
        .Add("NextTileNum", nextTileNum)
        .Add("SetCount", setCount)
        .Add("AllTilesOneDim", DumpValue::ListOf(tiles))
        .Add("first25", DumpValue::ListOf(first25))
        .Add("next25", DumpValue::ListOf(next25))
        .Add("FocusMode", FocusMode)
        .Add("panels145", Names(panels145))
        .Add("panels2bcd", Names(panels2bcd))
        .Add("panels23", Names(panels23))
        .Add("Pause", Pause)
        .Add("FindButtonClicksAllowed", FindButtonClicksAllowed)
        .Add("WrongClicksAllowed", WrongClicksAllowed)
        .Add("WrongClicks", WrongClicks)
        .Add("TempTileNumber", TempTileNumber)
        .Add("timer", DumpValue::Record()
                          .Add("running", timer.IsRunning())
                          .Add("elapsed", DumpValue::Shortest{static_cast<float>(timer.Elapsed())}))
        .Add("elapsedTime", DumpValue::Shortest{elapsedTime})
        .Add("lastClickElapsedTime", DumpValue::Shortest{lastClickElapsedTime})
        .Add("elapsedTimeList", elapsedTimeList ? DumpValue::ShortestOf(*elapsedTimeList) : DumpValue())
        .Add("CountDownTime", DumpValue::Shortest{CountDownTime})
        .Add("Interval", DumpValue::Shortest{Interval})
        .Add("IntervalCount", IntervalCount)
        .Add("IntervalFraction", DumpValue::Shortest{IntervalFraction})
        .Add("animateTimerText", animateTimerText);
    return f;
}

} // namespace quorrel

// The result screen: what it shows follows from the kind of game, how it ended and whether it
// set a new record; see FillScreen for the order in which the panels are decided.
#include "results/ScoreManager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/References.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/Challenges.h"
#include "game/Modes.h"
#include "game/NumberFormat.h"
#include "results/ContentScaling.h"
#include "results/ScreenshotShare.h"
#include "results/ShareTexts.h"
#include "stores/MyUtility.h"

namespace quorrel {

using engine::Label;
using engine::SceneObject;

namespace {

constexpr float GrowDuration = 0.5f;
constexpr float ShrinkDuration = 0.5f;
constexpr float ShrinkDelay = 0.25f;
// The sum of ShrinkDelay and ShrinkDuration (0.25 + 0.5), so the scene changes as the shrink-out
// ends. Changing one of the three means adjusting the others.
constexpr float SceneChangeDelay = 0.75f;

std::string TileText(std::int32_t tile) { return "TILE\n" + NumberFormat::Integer(tile); }

void Show(const engine::Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->Text = text;
}

} // namespace

// Zero is an ordinary value here and prints as "0 s", unlike on the highscores screen, where it
// reads as no score. A time of 12.5 gives "12.500 s".
std::string ScoreManager::ConvertToSecondsString(float time) {
    if (time == 0.0f) return "0 s";
    return NumberFormat::ThreeDecimals(time) + " s";
}

void ScoreManager::HidePanels(const std::vector<SceneObject*>& HidePanel) {
    for (SceneObject* o : HidePanel)
        if (o) o->SetActive(false);
}

// Turns a panel's tagged objects into its caption and value labels, in that order. Null objects
// and objects without a label are skipped.
std::optional<std::vector<Label*>> ScoreManager::GetTextObjects(const std::vector<SceneObject*>& objects) {
    std::vector<Label*> labels;
    for (SceneObject* o : objects)
        if (o)
            if (Label* l = o->GetComponentInChildren<Label>()) labels.push_back(l);
    // The value object's name holds a "1": put it second whichever object came first.
    if (!objects.empty() && objects.front() && objects.front()->Name.find('1') != std::string::npos)
        std::reverse(labels.begin(), labels.end());
    // FillPanel indexes entries 0 and 1 without a check of its own, so any count other than two is
    // reported as no result.
    if (labels.size() != 2) return std::nullopt;
    return labels;
}

// Three of the ten world units above the centre, in pixels: a 1080 by 1920 screen gives x = 540
// and y = 960 + 576 = 1536.
engine::Vec2 ScoreManager::BurstPosition() {
    // The scene's world is ten units high with its origin at the screen's centre.
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return {w * 0.5f, h * 0.5f + 3.0f * h / 10.0f};
}

void ScoreManager::Awake() {
    CHECK_REFERENCES("ScoreManager", ModeTitle, LRT, ART, HRT, SafeAreaPanel, PlayAgainButton, ADText, audioManager);
}

void ScoreManager::Start() { FillScreen(); }

void ScoreManager::Update() {
    if (MyUtility::BackKeyPressed()) ChangeMenu(2);
}

// Panels are first filled or hidden by the kind of game and how it ended; then a new record
// overrides that choice. The order matters because FillPanel only writes text and does not show a
// panel again. GrowIn follows these decisions, since it collects only the elements that are active
// at that moment.
void ScoreManager::FillScreen() {
    MyUtility::MoveLeftToRightModeMenuUI = true;

    auto& world = engine::World::Get();
    TimeScore = world.FindAllWithTag("TimeScore");
    TileScore = world.FindAllWithTag("TileScore");
    BestScore = world.FindAllWithTag("BestScore");
    WrongClick = world.FindAllWithTag("WrongClick");

    Show(ModeTitle, Modes::GameTitle() + " RESULT");
    // The negative x scale flips the title. It has to be set before GrowIn, which takes the
    // current scale as the one to grow back to.
    if (Label* title = ModeTitle.Get(); title && Modes::Mode == GameType::Mirror) title->Owner()->Scale = {-1, 1, 0};

    ShowTimeStatistics();
    ShowChallengeResult();

    const bool tileGame = Modes::TimeBasedGame();
    const bool infinite = Modes::Mode == GameType::Infinite;

    // Infinite hides this panel whatever the count; the other games hide it only when there were
    // no wrong clicks.
    if (MyUtility::WrongClicks != 0 && !infinite)
        FillPanel(WrongClick, "WRONG CLICKS", NumberFormat::Integer(MyUtility::WrongClicks));
    else
        HidePanels(WrongClick);

    // A new record is set only for a game that ended properly, so the record branch further down
    // does not fill a panel hidden here.
    if (!MyUtility::EndedProperly) HidePanels(BestScore);

    // A Timed game that ran to its end shows no play time. One that broke off does, and so does
    // Infinite; for the completion-time games the elapsed time is itself the score.
    if (Modes::Mode == GameType::Timed && MyUtility::EndedProperly)
        HidePanels(TimeScore);
    else
        FillPanel(TimeScore, tileGame ? "PLAY TIME" : "SCORE", ConvertToSecondsString(MyUtility::ElapsedTime));

    // For a completion-time game the tile reached matters only when the board was not finished,
    // which is why a proper ending hides it.
    if (tileGame || !MyUtility::EndedProperly)
        FillPanel(TileScore, tileGame ? "SCORE" : "TILE REACHED", TileText(MyUtility::TileReached));
    else
        HidePanels(TileScore);

    if (MyUtility::NewHighscore) {
        // The record panel now carries the score, so the ordinary score panel would show the same
        // figure twice. Infinite keeps its time panel, as play time is not its score.
        HidePanels(TileScore);
        if (!infinite) HidePanels(TimeScore);
        FillPanel(BestScore, "HIGH SCORE",
                  tileGame ? TileText(MyUtility::TileReached) : ConvertToSecondsString(MyUtility::ElapsedTime));
        CelebrateNewRecord();
    } else {
        // Filled even when hidden above, as the panel's contents never depend on its visibility.
        FillPanel(BestScore, "HIGH SCORE",
                  tileGame ? TileText(MyUtility::TileHighscore) : ConvertToSecondsString(MyUtility::TimeHighscore));
    }

    // Each element grows back to the scale it had, so the mirrored title stays mirrored.
    ContentScaling::GrowIn(SafeAreaPanel.Get(), GrowDuration);

    if (MyUtility::DisableReplayOrWatchAD()) {
        if (SceneObject* again = PlayAgainButton.Get()) again->SetActive(false);
    }
}

void ScoreManager::ShowTimeStatistics() {
    std::string shortest = "0 s", average = "0 s", longest = "0 s";
    const auto& list = MyUtility::elapsedTimeList;
    // The list is null until a game has ended and may also be empty. Either way the three labels
    // keep "0 s", and the division by the size is avoided.
    if (list && !list->empty()) {
        const auto [low, high] = std::minmax_element(list->begin(), list->end());
        // The 0.0 start value makes accumulate add in double; an integer 0 would cut off the
        // fraction at every step. Times of 0.5, 0.7 and 0.9 give a mean of "0.700 s".
        const double sum = std::accumulate(list->begin(), list->end(), 0.0);
        const float mean = static_cast<float>(sum) / static_cast<float>(list->size());
        shortest = ConvertToSecondsString(*low);
        average = ConvertToSecondsString(mean);
        longest = ConvertToSecondsString(*high);
    }
    Show(LRT, shortest);
    Show(ART, average);
    Show(HRT, longest);
}

namespace {
// The last game as a challenge on its own board.
Challenge LastGame() {
    // Used both for the comparison with a played challenge and for the shared link, so the two
    // describe the same board and result.
    return Challenge::FromGame(Modes::Mode, Challenges::LastSeed, MyUtility::ElapsedTime, MyUtility::TileReached,
                               MyUtility::EndedProperly);
}
} // namespace

void ScoreManager::ShowChallengeResult() {
    Label* label = ChallengeResult.Get();
    // This label is optional: Awake does not check it, and a scene without one skips the challenge
    // outcome.
    if (!label) return;
    const auto& played = Challenges::Played;
    // A challenge for a different game may still be held, and its outcome would mean nothing for
    // this result. The label's parent is hidden, so whatever else sits under it disappears too.
    if (!played || played->Game != Modes::Mode) {
        label->Owner()->Parent()->SetActive(false);
        return;
    }
    label->Text = played->Outcome(LastGame());
}

void ScoreManager::FillPanel(const std::vector<SceneObject*>& panel, const std::string& caption,
                             const std::string& value) {
    // A panel without exactly two labels is logged and keeps the text it had; the rest of the
    // screen is still filled.
    auto labels = GetTextObjects(panel);
    if (!labels) {
        engine::Log::Error("Null Object");
        return;
    }
    // Replaced on every fill, so after FillScreen it holds the labels of the last panel written.
    TextArray = std::move(*labels);
    TextArray[0]->Text = caption;
    TextArray[1]->Text = value;
}

void ScoreManager::CelebrateNewRecord() {
    // The sound is skipped without an audio manager, but the burst is still created.
    if (AudioManager* audio = audioManager.Get()) audio->PlayParticlesSFX();
    engine::ParticleBurst::Create(HighscoreVFX, BurstPosition(), BurstLifetime);
}

// The back key comes through here with scene 2, so it gets the same sound, shake and shrink-out as
// any other caller.
void ScoreManager::ChangeMenu(std::int32_t sceneIndex) {
    if (clicked) return;
    clicked = true;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    MyUtility::shakeButton();
    ContentScaling::ShrinkOut(SafeAreaPanel.Get(), ShrinkDuration, ShrinkDelay);
    StartRoutine(MyUtility::ChangeSceneWithDelay(sceneIndex, SceneChangeDelay));
    // Released at once: a press during the shrink-out starts another change, and the first one
    // that comes due leaves the screen.
    clicked = false;
}

void ScoreManager::ShareButton() {
    if (clicked) return;
    clicked = true;
    if (AudioManager* audio = audioManager.Get()) audio->PlayRightClickSFX();
    MyUtility::shakeButton();
    // The title, text and link are members because TakeSSAndShare takes no arguments; all three
    // must be set before the routine starts.
    ScreenShotTitle = ShareTexts::Subject;
    ScreenShotText = ShareTexts::Result(Modes::Mode, MyUtility::ElapsedTime, MyUtility::TileReached);
    // The share leads to this board with this result: a challenge for whoever receives it.
    challengeLink = Challenges::Link(LastGame());
    engine::Log::Info(ScreenShotText);
    engine::Log::Info(challengeLink);
    StartRoutine(TakeSSAndShare());
    clicked = false;
}

engine::Routine ScoreManager::TakeSSAndShare() {
    co_await ScreenshotShare::CaptureAndShare(ScreenShotTitle, ScreenShotText, challengeLink);
}

} // namespace quorrel

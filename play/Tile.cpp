// A board tile: its text in the current game's writing, and the judging of a tap on it.
#include "play/Tile.h"

#include <stdexcept>

#include "audio/Vibration.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/Modes.h"
#include "play/GameManager.h"
#include "stores/MyUtility.h"

namespace quorrel {

namespace {

constexpr std::int64_t RightTapVibrationMs = 50;
constexpr std::int64_t WrongTapVibrationMs = 100;
constexpr float RomanMaxFontSize = 56.0f;

// The number to tap next has moved past the end of a fifty-number game.
bool SequenceComplete(std::int32_t nextTileNum) {
    switch (Modes::Mode) {
    case GameType::Normal:
    case GameType::Roman:
    case GameType::Mirror:
        return nextTileNum == 51;
    case GameType::Reverse:
        return nextTileNum == 0;
    default:
        return false; // Timed and Infinite go on past 50 until a clock or the wrong taps end them
    }
}

} // namespace

void Tile::Start() {
    engine::SceneObject* holder = managerObject.Get();
    manager = engine::Ref<GameManager>(holder ? holder->GetComponent<GameManager>() : nullptr);
    TileText = engine::Ref<engine::Label>(Owner()->GetComponentInChildren<engine::Label>());
    if (!manager || !TileText) engine::Log::Error("Null Object");
    UpdateText(Number);
    if (GameManager* gm = manager.Get(); gm && Number == gm->NextTileNum()) ShowsNext(gm->UpcomingTileNumber());
    if (Modes::Mode == GameType::Mirror && TileText) {
        // Flipping the label, not the tile, keeps the tile's punches and wobbles the same.
        engine::SceneObject* label = TileText->Owner();
        label->Scale.x = -label->Scale.x;
    }
}

void Tile::UpdateText(std::int32_t num) {
    Number = num;
    if (num == 0) {
        // The label keeps its old text; it is hidden with the box, so a tap cannot be judged.
        if (engine::SceneObject* box = Owner()->Find("Box")) box->SetActive(false);
        return;
    }
    engine::Label* label = TileText.Get();
    if (!label) return;
    if (Modes::Mode == GameType::Roman) {
        label->FontSize = RomanMaxFontSize;
        label->Text = ToRoman(Number);
        return;
    }
    if (num < 0) return;
    label->Text = TwoDigits(num);
}

std::string Tile::TextOf(std::int32_t num) {
    if (Modes::Mode == GameType::Roman) return num > 0 && num <= 50 ? ToRoman(num) : std::string();
    return num > 0 ? TwoDigits(num) : std::string();
}

void Tile::ShowsNext(std::int32_t num) {
    engine::Label* label = TileText.Get();
    if (!label) return;
    label->Upcoming.clear();
    if (std::string text = TextOf(num); !text.empty()) label->Upcoming.push_back(std::move(text));
}

std::string Tile::TwoDigits(std::int32_t number) {
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

std::string Tile::ToRoman(std::int32_t number) {
    if (number < 0 || number > 50) throw std::out_of_range("ToRoman takes 0 to 50, not " + std::to_string(number));
    if (number == 0) return "";
    if (number == 50) return "L";
    if (number >= 40) return "XL" + ToRoman(number - 40);
    if (number >= 10) return "X" + ToRoman(number - 10);
    if (number == 9) return "IX";
    if (number >= 5) return "V" + ToRoman(number - 5);
    if (number == 4) return "IV";
    return "I" + ToRoman(number - 1);
}

void Tile::OnClick(const engine::PointerEvent& event) {
    if (Modes::Staus == GameStaus::GameOver) return;
    GameManager* gm = manager.Get();
    if (!gm) return;
    // While the game is halted the stopwatch is stopped, so a tap would count without clock
    // time: during the countdown panel's fold, the board's shrink on pause and its grow-back on
    // continue the tiles are still on screen, and a player could otherwise pause and continue
    // to tap for free.
    if (gm->Halted()) return;

    // Judge only a tap that landed on a label showing this tile's text: a tap on the tile's
    // margin, or on an empty tile whose box is hidden, is neither right nor wrong.
    engine::SceneObject* hit = event.Hit.Get();
    engine::Label* hitLabel = hit ? hit->GetComponent<engine::Label>() : nullptr;
    engine::Label* own = TileText.Get();
    if (hitLabel && own && hitLabel->Text == own->Text) {
        if (gm->NextTileNum() == Number) {
            if (MyUtility::Sound && audioManager) audioManager->PlayRightClickSFX();
            if (MyUtility::Vibrate) Vibration::Vibrate(RightTapVibrationMs);
            MyUtility::CorrectPunchScale(Owner());
            UpdateText(gm->GetNextNumber());
            gm->MarkUpcoming();
        } else {
            if (MyUtility::Sound && audioManager) audioManager->PlayWrongClickSFX();
            if (MyUtility::Vibrate) Vibration::Vibrate(WrongTapVibrationMs);
            MyUtility::WrongPunchRotaion(Owner());
            gm->WrongClickUpdate();
        }
    }

    if (SequenceComplete(gm->NextTileNum())) gm->EndGame();
}

void Tile::ShakeRotateAndScale() {
    engine::SceneObject* self = Owner();
    engine::Tweens::RewindAndKill(self);
    engine::Tweens::PunchRotation(self, {0, 0, -40}, 0.25f, 50, 1);
    engine::Tweens::PunchScale(self, {0.25f, 0.25f, 0}, 0.25f, 10, 1);
}

} // namespace quorrel

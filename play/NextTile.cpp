// The target display.
#include "play/NextTile.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Modes.h"
#include "play/GameManager.h"

namespace quorrel {

void NextTile::Start() {
    TileText = engine::Ref<engine::Label>(Owner()->GetComponentInChildren<engine::Label>());
    if (GameManager* gm = manager.Get()) UpdateText(gm->NextTileNum());
}

void NextTile::UpdateText(std::int32_t Num) {
    Number = Num;
    if (engine::Label* label = TileText.Get()) {
        label->Text = std::to_string(Num);
        label->Upcoming.assign(1, std::to_string(Modes::Mode == GameType::Reverse ? Num - 1 : Num + 1));
    }
    // Past 50 a fifty-number game has nothing left to tap: the target leaves the screen.
    if (Number == 51 && !Modes::TimeBasedGame()) engine::Tweens::ScaleTo(Owner(), {0, 0, 0}, 0.25f);
}

} // namespace quorrel

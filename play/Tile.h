// One of the board's 25 tiles: shows its number (two digits, a Roman numeral, or mirrored) and
// judges a tap on it against the number to tap next.
#pragma once
#include <cstdint>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace quorrel {

class GameManager;

class Tile : public engine::Component, public engine::ClickHandler {
public:
    // --- set by the scene
    engine::Ref<engine::SceneObject> managerObject;
    engine::Ref<AudioManager> audioManager;

    // The tile's number; 0 means the tile is empty.
    std::int32_t Number = 0;

    void Start() override;
    // The tap: judged only when it landed on a label reading what this tile shows.
    void OnClick(const engine::PointerEvent& event) override;
    // The lens's highlight: a twist and a swell, silent.
    void ShakeRotateAndScale();

    // The numeral of 0 to 50 ("" for 0); anything else is refused with std::out_of_range.
    static std::string ToRoman(std::int32_t number);
    // How the board writes a number in every game but Roman: two digits at least (07, 12, 100).
    static std::string TwoDigits(std::int32_t number);

    engine::Label* GetTileText() const { return TileText.Get(); }
    // The number this tile takes after the right tap on it (0: none known), so its text is made
    // before that tap.
    void ShowsNext(std::int32_t num);

private:
    void UpdateText(std::int32_t num);
    static std::string TextOf(std::int32_t num); // as UpdateText writes it; "" for none

    engine::Ref<GameManager> manager;
    engine::Ref<engine::Label> TileText;
};

} // namespace quorrel

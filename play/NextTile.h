// The target display: the number to tap next, always in plain digits (never Roman, never
// mirrored); it shrinks away once a fifty-number game has been completed.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace quorrel {

class GameManager;

class NextTile : public engine::Component {
public:
    // --- set by the scene
    engine::Ref<GameManager> manager;

    // The number shown.
    std::int32_t Number = 0;

    void Start() override;
    void UpdateText(std::int32_t Num);

    engine::Label* GetTileText() const { return TileText.Get(); }

private:
    engine::Ref<engine::Label> TileText;
};

} // namespace quorrel

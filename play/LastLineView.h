// Shows only the last line of another label, with a small pop each time that line changes: the
// opening countdown keeps its steps as lines under "START" and drops one a second, so the player
// reads 3, 2, 1, START.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace quorrel {

class LastLineView : public engine::Component, public engine::LayoutElement {
public:
    // --- set by the scene: the label whose text is followed (it is not drawn itself)
    engine::Ref<engine::Label> Source;

    // Runs in the layout pass, after the routines of the frame, so the line shown is never a
    // frame behind.
    void ApplyLayout() override;

    static std::string LastLine(const std::string& text);

private:
    bool shownOnce = false;
};

} // namespace quorrel

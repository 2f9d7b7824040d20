// Runs in the layout pass, after the frame's handlers, so the word never lags the colour.
#include "menus/SwitchStateText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace quorrel {

void SwitchStateText::ApplyLayout() {
    engine::Image* image = Switch.Get();
    auto* label = Owner()->GetComponent<engine::Label>();
    if (!image || !label) return;
    label->Text = image->Tint == OnColor ? OnText : OffText;
}

} // namespace quorrel

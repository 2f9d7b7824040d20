// The countdown's visible line.
#include "play/LastLineView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace quorrel {

// Copies the text after the source label's last line break into this object's own label, and
// punches its scale when that text changes after the first copy.
std::string LastLineView::LastLine(const std::string& text) {
    const std::size_t lastBreak = text.rfind('\n');
    return lastBreak == std::string::npos ? text : text.substr(lastBreak + 1);
}

void LastLineView::ApplyLayout() {
    engine::Label* source = Source.Get();
    engine::Label* own = Owner()->GetComponent<engine::Label>();
    if (!source || !own) return;
    std::string line = LastLine(source->Text);
    if (line == own->Text && shownOnce) return;
    own->Text = std::move(line);
    if (shownOnce) {
        // Rewinding first puts the scale back, so punches cut short don't add up.
        engine::Tweens::RewindAndKill(Owner());
        engine::Tweens::PunchScale(Owner(), {0.35f, 0.35f, 0}, 0.35f, 6, 1);
    }
    shownOnce = true;
}

} // namespace quorrel

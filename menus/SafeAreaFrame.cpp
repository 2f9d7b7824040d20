// Reads the safe area from the screen's device profile.
#include "menus/SafeAreaFrame.h"

#include "engine/core/Screen.h"

namespace quorrel {

SafeAreaFrame SafeAreaFrame::Current() {
    const engine::Rect safe = engine::Screen::SafeArea();
    return SafeAreaFrame{safe.w, safe.h, {safe.x, safe.y}};
}

} // namespace quorrel

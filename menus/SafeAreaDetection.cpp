// Raises the change only when the area really moved or resized; the first frame is quiet.
#include "menus/SafeAreaDetection.h"

#include "engine/core/Screen.h"

namespace quorrel {

void SafeAreaDetection::Awake() { _safeArea = engine::Screen::SafeArea(); }

void SafeAreaDetection::Update() {
    engine::Rect now = engine::Screen::SafeArea();
    if (now == _safeArea) return;
    _safeArea = now;
    if (!OnSafeAreaChanged.Empty()) OnSafeAreaChanged.Raise(now);
}

} // namespace quorrel

// Anchors are fractions of the screen, so the panel follows the safe area on any resolution.
#include "menus/SafeAreaPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "menus/SafeAreaDetection.h"

namespace quorrel {

void SafeAreaPanel::Awake() {
    rectTransform = engine::Ref<engine::SceneObject>(Owner());
    RefreshPanel(engine::Screen::SafeArea());
}

void SafeAreaPanel::OnEnable() {
    if (subscription) return;
    // A handle, not this: the event outlives scenes and must never call a dead panel.
    engine::Ref<SafeAreaPanel> self(this);
    subscription = SafeAreaDetection::OnSafeAreaChanged.Subscribe([self](engine::Rect area) {
        if (SafeAreaPanel* panel = self.Get()) panel->RefreshPanel(area);
    });
}

void SafeAreaPanel::OnDisable() {
    if (!subscription) return;
    SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(subscription);
    subscription = 0;
}

void SafeAreaPanel::RefreshPanel(engine::Rect safeArea) {
    engine::SceneObject* panel = rectTransform.Get();
    if (!panel) return;
    float sw = static_cast<float>(engine::Screen::Width());
    float sh = static_cast<float>(engine::Screen::Height());
    if (sw <= 0 || sh <= 0) return;
    panel->AnchorMin = {safeArea.x / sw, safeArea.y / sh};
    panel->AnchorMax = {(safeArea.x + safeArea.w) / sw, (safeArea.y + safeArea.h) / sh};
}

} // namespace quorrel

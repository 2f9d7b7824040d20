// Keeps its own element inside the screen's safe area by anchoring it to that area's corners;
// the parent is expected to cover the whole screen. Refits whenever SafeAreaDetection reports a
// change, while enabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace quorrel {

class SafeAreaPanel : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Only the anchors change; offsets stay as the scene set them (zero covers the area exactly).
    void RefreshPanel(engine::Rect safeArea);

private:
    engine::Ref<engine::SceneObject> rectTransform;
    engine::Event<engine::Rect>::Token subscription = 0;
};

} // namespace quorrel

// Watches the screen's safe area (the part not covered by notches or rounded corners) and tells
// every subscriber when it changes, e.g. when the device turns. One detector in the loaded scene
// serves every SafeAreaPanel, since the event is shared.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>

namespace quorrel {

using SafeAreaCahnged = std::function<void(engine::Rect safeArea)>;

class SafeAreaDetection : public engine::Component {
public:
    // Handlers of type SafeAreaCahnged; keep the token to unsubscribe.
    inline static engine::Event<engine::Rect> OnSafeAreaChanged;

    void Awake() override;
    void Update() override;

private:
    engine::Rect _safeArea;
};

} // namespace quorrel

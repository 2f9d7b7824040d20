// The SDK's presence in the world: a component on a kept object whose update, once per frame,
// lets the SDK thread report what is due and then runs the main-thread executor.
#pragma once
#include "engine/core/Component.h"

namespace ads {

class AdPump : public engine::Component {
public:
    void Update() override;
    static constexpr const char* RootName = "AdNetwork";
};

} // namespace ads

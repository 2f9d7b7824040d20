// Scene changes always wait at least until the next frame and then ask the world for the load,
// which happens at the end of that frame: never inside the handler that asked for it.
#include "stores/SceneFlowMembers.h"

#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"

namespace quorrel {

engine::Routine SceneFlowMembers::ChangeSceneWithDelay(int index, float delay) {
    co_await engine::WaitSeconds{delay};
    // The whole current scene ends with this load, the caller and this routine with it.
    engine::World::Get().LoadScene(index);
}

bool SceneFlowMembers::BackKeyPressed() { return engine::Input::BackKeyDown() && engine::App::HasBackKey(); }

void SceneFlowMembers::ResetSceneFlowForTests() {
    MoveLeftToRightSelectMenu = true;
    MoveLeftToRightModeMenuUI = false;
}

void SceneFlowMembers::DescribeSceneFlow(engine::DumpValue& fields) {
    fields.Add("MoveLeftToRightSelectMenu", MoveLeftToRightSelectMenu)
        .Add("MoveLeftToRightModeMenuUI", MoveLeftToRightModeMenuUI);
}

} // namespace quorrel

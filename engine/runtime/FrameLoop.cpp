#include "engine/runtime/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

FrameLoop::State& FrameLoop::S() { return Runtime::Current().Get<State>(); }

namespace {
struct FrameHooks {
    std::vector<std::function<void()>> Hooks;
};
std::vector<std::function<void()>>& Hooks() { return Runtime::Current().Get<FrameHooks>().Hooks; }
} // namespace

void FrameLoop::AddFrameHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void FrameLoop::Boot(int sceneIndex) {
    World& w = World::Get();
    w.LoadSceneNow(sceneIndex);
    w.RunLayout();
}

void FrameLoop::Step(FrameTime t, Presenter* presenter, bool draw) {
    World& w = World::Get();
    Time::BeginFrame(t);
    const float dt = t.Game;
    Http::Poll(); // network replies are taken in once a frame, never waited for
    // Start runs before anything of the frame reaches a component: before the taps and pause
    // notices (a scene loaded at the end of the last frame gets its first tap here)...
    w.RunStarts();
    Input::BeginFrame();
    // ...and again for what those handlers made, so it updates in this very frame.
    w.RunStarts();
    auto hooks = Hooks();
    for (auto& h : hooks) h();
    w.RunUpdates();
    w.Routines().ResumeDue();
    Tweens::Advance(dt);
    w.RunLayout();
    bool drawNow = presenter && (draw || S().drawRequested);
    if (drawNow) presenter->Draw();
    S().drawRequested = false;
    w.Routines().ResumeEndOfFrame();
    if (drawNow) presenter->Present();
    if (presenter) presenter->Settle();
    w.FlushDestroyed();
    Input::EndFrame();
    if (w.PendingLoad()) {
        w.ApplyPendingLoad();
        w.RunLayout();
    }
    Tweens::DropOrphans(); // nothing may go on acting for an object that is gone
}

} // namespace engine

#include "engine/runtime/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace engine {

namespace {
struct FrameHooks {
    std::vector<std::function<void()>> Hooks;
};
std::vector<std::function<void()>>& Hooks() { return Runtime::Current().Get<FrameHooks>().Hooks; }

// Delivers what the platform queued since the last frame: presses to the event system, the back
// key to its owner, the app's going away and coming back to every component.
void DeliverInput() {
    for (auto& e : Input::TakeQueued()) {
        switch (e.kind) {
        case Input::Event::Kind::Down: EventSystem::PointerDown(e.at, e.pointer); break;
        case Input::Event::Kind::Up: EventSystem::PointerUp(e.at, e.pointer); break;
        case Input::Event::Kind::Cancel: EventSystem::PointerCancel(e.pointer); break;
        case Input::Event::Kind::Back: Input::PressBack(); break;
        case Input::Event::Kind::Pause:
            if (Input::SetAppPaused(true)) {
                World::Get().SendApplicationPause(true);
                Preferences::Flush(); // the app may be ended while away: what was saved is on disk
            }
            break;
        case Input::Event::Kind::Resume:
            if (Input::SetAppPaused(false)) World::Get().SendApplicationPause(false);
            break;
        }
    }
}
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
    DeliverInput();
    // ...and again for what those handlers made, so it updates in this very frame.
    w.RunStarts();
    auto hooks = Hooks();
    for (auto& h : hooks) h();
    w.RunUpdates();
    w.Routines().ResumeDue();
    Tweens::Advance(dt);
    w.RunLayout();
    bool drawNow = presenter && (draw || Presenter::DrawRequested());
    if (drawNow) presenter->Draw();
    Presenter::ClearDrawRequest();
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

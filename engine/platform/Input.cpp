/*
 * Holds input events in arrival order, with the back key and pause state, in the current runtime.
 * TakeQueued hands over the whole batch; a queued Back or Pause changes nothing until PressBack or
 * SetAppPaused is called. A latched back key lasts until EndFrame.
 */
#include "engine/platform/Input.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

Input::State& Input::S() { return Runtime::Current().Get<State>(); }

void Input::QueuePointerDown(Vec2 screen, int pointer) { S().queue.push_back({Event::Kind::Down, screen, pointer}); }
void Input::QueuePointerUp(Vec2 screen, int pointer) { S().queue.push_back({Event::Kind::Up, screen, pointer}); }
void Input::QueuePointerCancel(int pointer) { S().queue.push_back({Event::Kind::Cancel, {}, pointer}); }
void Input::QueueTap(Vec2 screen, int pointer) {
    QueuePointerDown(screen, pointer);
    QueuePointerUp(screen, pointer);
}
void Input::QueueBackKey() { S().queue.push_back({Event::Kind::Back, {}, 0}); }
void Input::QueueAppPause(bool paused) { S().queue.push_back({paused ? Event::Kind::Pause : Event::Kind::Resume, {}, 0}); }

std::uint64_t Input::ClaimBackKey(std::function<void()> handler) {
    // Ids start at 1, so releasing 0 removes nothing; after a release in any order, the latest
    // claim left owns the key.
    S().backOwners.push_back({++S().lastClaim, std::move(handler)});
    return S().lastClaim;
}

void Input::ReleaseBackKey(std::uint64_t claim) {
    std::erase_if(S().backOwners, [claim](const BackOwner& o) { return o.Id == claim; });
}

std::vector<Input::Event> Input::TakeQueued() {
    auto events = std::move(S().queue);
    // A moved-from vector has no guaranteed contents; clearing makes it empty for new events.
    S().queue.clear();
    return events;
}

void Input::PressBack() {
    if (S().backOwners.empty()) {
        S().backDown = true;
        return;
    }
    auto handler = S().backOwners.back().Handler; // a copy: the handler may release its claim
    if (handler) handler();
}

bool Input::SetAppPaused(bool paused) {
    if (S().appPaused == paused) return false;
    S().appPaused = paused;
    return true;
}

} // namespace engine

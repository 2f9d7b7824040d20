#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::QueuePointerDown(Vec2 screen, int pointer) { queue.push_back({Event::Kind::Down, screen, pointer}); }
void Input::QueuePointerUp(Vec2 screen, int pointer) { queue.push_back({Event::Kind::Up, screen, pointer}); }
void Input::QueuePointerCancel(int pointer) { queue.push_back({Event::Kind::Cancel, {}, pointer}); }
void Input::QueueTap(Vec2 screen, int pointer) {
    QueuePointerDown(screen, pointer);
    QueuePointerUp(screen, pointer);
}
void Input::QueueBackKey() { queue.push_back({Event::Kind::Back, {}, 0}); }
void Input::QueueAppPause(bool paused) { queue.push_back({paused ? Event::Kind::Pause : Event::Kind::Resume, {}, 0}); }

std::uint64_t Input::ClaimBackKey(std::function<void()> handler) {
    backOwners.push_back({++lastClaim, std::move(handler)});
    return lastClaim;
}

void Input::ReleaseBackKey(std::uint64_t claim) {
    std::erase_if(backOwners, [claim](const BackOwner& o) { return o.Id == claim; });
}

std::vector<Input::Event> Input::TakeQueued() {
    auto events = std::move(queue);
    queue.clear();
    return events;
}

void Input::PressBack() {
    if (backOwners.empty()) {
        backDown = true;
        return;
    }
    auto handler = backOwners.back().Handler; // a copy: the handler may release its claim
    if (handler) handler();
}

bool Input::SetAppPaused(bool paused) {
    if (appPaused == paused) return false;
    appPaused = paused;
    return true;
}

void Input::Reset() {
    queue.clear();
    backOwners.clear();
    backDown = false;
    appPaused = false;
}

} // namespace engine

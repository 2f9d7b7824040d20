#include "engine/platform/Input.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"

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

void Input::BeginFrame() {
    auto events = std::move(queue);
    queue.clear();
    for (auto& e : events) {
        switch (e.kind) {
        case Event::Kind::Down: EventSystem::PointerDown(e.at, e.pointer); break;
        case Event::Kind::Up: EventSystem::PointerUp(e.at, e.pointer); break;
        case Event::Kind::Cancel: EventSystem::PointerCancel(e.pointer); break;
        case Event::Kind::Back:
            if (backOwners.empty()) {
                backDown = true;
            } else {
                auto handler = backOwners.back().Handler; // a copy: the handler may release its claim
                if (handler) handler();
            }
            break;
        case Event::Kind::Pause:
            if (!appPaused) {
                appPaused = true;
                World::Get().SendApplicationPause(true);
                Preferences::Flush(); // the app may be ended while away: what was saved is on disk

            }
            break;
        case Event::Kind::Resume:
            if (appPaused) {
                appPaused = false;
                World::Get().SendApplicationPause(false);
            }
            break;
        }
    }
}

void Input::Reset() {
    queue.clear();
    backOwners.clear();
    backDown = false;
    appPaused = false;
}

} // namespace engine

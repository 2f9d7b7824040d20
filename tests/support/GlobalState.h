// Every piece of process-wide state a test may dirty, back to how a fresh process has it: the
// engine's world, services and records, and the game's static stores. The engine test fixture
// runs this before and after every test, so tests in one process cannot see each other; a new
// static store or singleton gets its reset here, once.
#pragma once
#include "ads/AdNetwork.h"
#include "ads/MainThreadExecutor.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Notes.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/platform/Services.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "history/GameHistory.h"
#include "lobby/AdManager.h"
#include "menus/SafeAreaDetection.h"
#include "support/GameStores.h"

namespace quorrel {

inline void ResetEngineState() {
    engine::Preferences::Flush(); // a save being written finishes before its folder goes
    engine::World::Get().ResetForTests(); // scenes, objects and their routines
    engine::Tweens::KillAll();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::FrameLoop::ClearFrameHooks();
    engine::Time::Reset();
    engine::Log::Clear();
    engine::Notes::Reset();
    engine::App::ResetForTests();
    engine::Screen::SetProfile(engine::Screen::Default());
    engine::Services::ClearRecord();
    engine::Notes::Reset();
    engine::Services::SetAudio(nullptr);
    engine::Services::SetVibration(nullptr);
    engine::Services::SetShare(nullptr);
    engine::Services::SetUrl(nullptr);
    engine::PlatformBridge::ClearRecord();
    engine::PlatformBridge::SetClassFinder({});
    engine::Capture::SetBackend(nullptr);
    engine::Http::Shutdown();
    engine::Http::ClearRecords();
    engine::Http::SetOffline(false);
}

inline void ResetGlobalState() {
    ResetEngineState();
    ResetGameStores();
    ads::AdNetwork::Reset();
    SafeAreaDetection::OnSafeAreaChanged.Clear();
    AdManager::SetProbeAddress("");
    ads::MainThreadExecutor::Clear();
    GameHistory::Close(); // after the world: nothing is left to record a game
    GameHistory::OnWritten(nullptr);
    GameHistory::SetClock(nullptr);
}

} // namespace quorrel

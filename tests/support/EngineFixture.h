// A clean process for each test: no scenes, no objects, no tweens, time at zero, every store and
// record as a fresh run has them.
#pragma once
#include "engine/runtime/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>
#include <string>

namespace quorrel {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { FreshRuntime(); }
    void TearDown() override { EndTestRuntime(); }

    // A new start of the process: a fresh runtime and the game's stores as at start (GlobalState.h).
    static void ResetEngine() { FreshRuntime(); }

    static constexpr float Step = 1.0f / 60.0f;
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(Step, nullptr, false);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / Step + 0.5f)); }

    // The first object of that name, active or not.
    static engine::SceneObject* Object(const std::string& name) {
        engine::SceneObject* o = nullptr;
        engine::World::Get().Walk([&](engine::SceneObject* x) {
            if (!o && x->Name == name) o = x;
        });
        return o;
    }
    // The text of the first label on or under that object, or a note of what is missing.
    static std::string TextOf(const std::string& name) {
        engine::SceneObject* o = Object(name);
        if (!o) return "(no " + name + ")";
        auto* l = o->GetComponentInChildren<engine::Label>();
        return l ? l->Text : "(no label on " + name + ")";
    }
};

} // namespace quorrel

// What the result and highscores tests share: a clean engine and stores, a preferences folder and
// a cache folder of their own, the game's scenes, taps by object name, and a capture backend that
// writes a small file (or fails to) and reports back one frame later, as the real encoder does.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Input.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Label.h"
#include "game/Modes.h"
#include "scenes/Scenes.h"
#include "stores/MyUtility.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

class FakeCapture : public engine::CaptureBackend {
public:
    using Done = std::function<void(bool, const std::string&)>;
    struct Pending {
        std::string Path;
        Done done;
    };

    std::vector<std::string> Paths; // every capture asked for
    std::vector<bool> WithNote;     // whether a note to the player was on screen for each
    int Written = 0;

    void CapturePng(const std::string& path, Done done) override {
        Paths.push_back(path);
        WithNote.push_back(engine::Notes::Current() != nullptr);
        pending.push_back({path, std::move(done)});
    }
    // Writes what was asked for since the last frame and reports, as the encoder's hand-back does.
    void Deliver() {
        auto work = std::move(pending);
        pending.clear();
        for (auto& p : work) {
            std::ofstream out(p.Path, std::ios::binary | std::ios::trunc);
            out << "capture " << ++Written;
            out.close();
            const bool ok = static_cast<bool>(out);
            p.done(ok, ok ? "" : "cannot write " + p.Path);
        }
    }

private:
    std::vector<Pending> pending;
};

class ResultsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Preferences::Open((folder / "data").string());
        Launch();
    }
    // The scenes built again from scratch, every store as a fresh run has it; the preferences
    // stay as they are (saved, and read back by the new run).
    void Relaunch() {
        engine::Preferences::SaveIfDirty();
        ResetEngine();
        engine::Preferences::Open((folder / "data").string());
        Launch();
    }
    void Launch() {
        engine::App::SetTemporaryCachePath((folder / "cache").string());
        engine::Capture::SetBackend(&capture);
        engine::FrameLoop::AddFrameHook([this] { capture.Deliver(); });
        quorrel::RegisterScenes();
        MyUtility::Sound = true;
        MyUtility::Vibrate = false;
        // A try left in each gated game unless a test says otherwise.
        MyUtility::InfiniteFreeGames = MyUtility::RomanFreeGames = MyUtility::MirrorFreeGames = 1;
    }

    // Boots a scene and runs its first frame, in which its controller fills it.
    static void Open(int scene) {
        engine::FrameLoop::Boot(scene);
        Frames(1);
    }
    static bool Shown(const std::string& name) {
        engine::SceneObject* o = Object(name);
        return o && o->ActiveInHierarchy();
    }
    // A press and release on the object's centre, delivered in the next frame.
    static void Tap(const std::string& name) {
        engine::SceneObject* o = Object(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Input::QueueTap(o->ScreenRect().Center());
        Frames(1);
    }
    static int SoundsNamed(const std::string& clip) {
        int n = 0;
        for (auto& s : engine::Services::Record().Sounds) n += s.Clip == clip;
        return n;
    }
    static int Scene() { return engine::World::Get().ActiveSceneIndex(); }

    TempFolder folder{"results"};
    FakeCapture capture;
};

} // namespace quorrel

// What the menu tests share: a clean engine and stores, a preferences folder of their own, the
// game's scenes, objects found by name (optionally inside a named scope), taps through hit
// testing, and counts of what the platform recorded.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/AdNetwork.h"
#include "audio/Vibration.h"
#include "engine/core/Screen.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Modes.h"
#include "scenes/Scenes.h"
#include "stores/MyUtility.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

class MenuFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Launch();
    }

    // The app started again: the store reads back only what was saved to its file.
    void Relaunch() {
        EngineFixture::ResetEngine();
        Launch();
    }
    void Launch() {
        // The main menu brings the ad service along: keep it off the real network.
        engine::Http::SetOffline(true);
        engine::Preferences::Open(folder.String());
        quorrel::RegisterScenes();
    }
    // The keys the store's file holds right now (what a kill would leave).
    std::string SavedFile() const {
        engine::Preferences::Flush(); // the saves handed to the writer so far
        std::ifstream in(engine::Preferences::FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void Android() { engine::App::SetPlatform(engine::PlatformKind::Android); }

    // An active object by name, or by "Scope>Name" (Name searched below the active Scope).
    static engine::SceneObject* Obj(const std::string& selector) {
        const auto split = selector.find('>');
        if (split == std::string::npos) return engine::World::Get().FindByName(selector);
        engine::SceneObject* scope = engine::World::Get().FindByName(selector.substr(0, split));
        return scope ? scope->FindDescendant(selector.substr(split + 1)) : nullptr;
    }
    static engine::SceneObject* Must(const std::string& selector) {
        engine::SceneObject* o = Obj(selector);
        if (!o) ADD_FAILURE() << "no object " << selector;
        return o;
    }
    // A tap at the centre of the object's rectangle on screen, delivered in the next frame.
    static void Tap(const std::string& selector) {
        if (engine::SceneObject* o = Must(selector)) engine::Input::QueueTap(o->ScreenRect().Center());
        Frames(1);
    }
    static void Back() {
        engine::Input::QueueBackKey();
        Frames(1);
    }
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const auto& s : engine::Services::Record().Sounds) n += s.Clip == clip;
        return n;
    }
    static std::size_t Vibrations() { return engine::Services::Record().Vibrations.size(); }
    static std::size_t Urls() { return engine::Services::Record().Urls.size(); }
    static int Scene() { return engine::World::Get().ActiveSceneIndex(); }
    static engine::Color ImageColor(const std::string& selector) {
        engine::SceneObject* o = Must(selector);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->Tint : engine::Color{-1, -1, -1, -1};
    }
    static std::string LabelText(const std::string& selector) {
        engine::SceneObject* o = Must(selector);
        auto* label = o ? o->GetComponentInChildren<engine::Label>() : nullptr;
        return label ? label->Text : "<no label>";
    }
    // The safe area's centre and the points one safe-area width to its left and right.
    static float SafeCentreX() { return engine::Screen::SafeArea().x + engine::Screen::SafeArea().w / 2; }
    static float SafeCentreY() { return engine::Screen::SafeArea().y + engine::Screen::SafeArea().h / 2; }
    static float LeftOffX() { return SafeCentreX() - engine::Screen::SafeArea().w; }
    static float RightOffX() { return SafeCentreX() + engine::Screen::SafeArea().w; }

    TempFolder folder{"menus"};
};

} // namespace quorrel

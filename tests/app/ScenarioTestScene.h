// A small scene for driving the scenario runner in-process: a button that counts taps, plays a
// sound, writes preferences and shows a banner after a routine and a tween; a cover that can be
// laid over it; a board whose tiles are selected by scope and text; keys and app pauses shown as
// text; a quit button; and an object kept across loads.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>

namespace quorrel {

namespace scenario_test {

constexpr int SceneIndex = 40;

using namespace engine;

class CounterController : public Component {
public:
    Label* Count = nullptr;
    Label* Keys = nullptr;
    Label* Pauses = nullptr;
    SceneObject* Banner = nullptr;
    int Taps = 0, Backs = 0, Paused = 0, Resumed = 0;

    void Plus() {
        ++Taps;
        Count->Text = std::to_string(Taps);
        Services::PlaySound({"RightClickSFX", 0});
        Preferences::SetInt("Taps", Taps);
        Preferences::SetFloat("Best", 12.5f);
        StartRoutine(ShowBanner());
    }
    void Update() override {
        if (Input::BackKeyDown()) Keys->Text = "back " + std::to_string(++Backs);
    }
    void OnApplicationPause(bool paused) override {
        (paused ? Paused : Resumed)++;
        Pauses->Text = "paused " + std::to_string(Paused) + " resumed " + std::to_string(Resumed);
    }

private:
    Routine ShowBanner() {
        co_await WaitSeconds{1.0f};
        Banner->SetActive(true);
        Tweens::ScaleTo(Banner, {2, 2, 1}, 0.5f);
    }
};

inline Label* AddLabel(SceneObject* parent, const std::string& name, const std::string& text, Vec2 at) {
    SceneObject* o = parent->AddChild(name);
    o->Place({0.5f, 0.5f}, {300, 100}, at);
    auto* l = o->AddComponent<Label>();
    l->Text = text;
    return l;
}

inline SceneObject* AddButton(SceneObject* parent, const std::string& name, Vec2 at, std::function<void()> clicked) {
    SceneObject* o = parent->AddChild(name);
    o->Place({0.5f, 0.5f}, {400, 200}, at);
    o->AddComponent<Image>()->Tint = Color::FromBytes(128, 64, 255);
    o->AddComponent<Button>()->Clicked = std::move(clicked);
    return o;
}

inline void Build(World& world) {
    SceneObject* canvas = world.CreateRoot("Canvas");
    canvas->Stretch();
    auto* ctl = canvas->AddComponent<CounterController>();

    SceneObject* plus = AddButton(canvas, "PlusButton", {0, 0}, [ctl] { ctl->Plus(); });
    AddLabel(plus, "Label", "<b>PLUS</b>", {0, 0});
    ctl->Count = AddLabel(canvas, "Count", "0", {0, 300});
    ctl->Keys = AddLabel(canvas, "Keys", "", {0, 400});
    ctl->Pauses = AddLabel(canvas, "Pauses", "", {0, 500});
    ctl->Banner = AddLabel(canvas, "Banner", "DONE", {0, 600})->Owner();
    ctl->Banner->SetActive(false);
    AddLabel(canvas, "Roll", std::to_string(Random::Range(0, 1000000)), {0, -900});
    AddButton(canvas, "QuitButton", {0, -700}, [] { App::Quit(); });

    // Three objects named Tile: hidden, collapsed to nothing, and the one a player sees.
    SceneObject* board = canvas->AddChild("Board");
    board->Place({0.5f, 0.5f}, {900, 300}, {0, -400});
    for (int i = 1; i <= 3; ++i) {
        SceneObject* tile = board->AddChild("Tile");
        tile->Place({0, 0.5f}, {250, 250}, {150.0f + 300.0f * (i - 1), 0});
        tile->AddComponent<Image>();
        AddLabel(tile, "Number", std::to_string(i), {0, 0});
        if (i == 1) tile->SetActive(false);
        if (i == 2) tile->Size = {0, 250};
    }
    AddLabel(canvas, "Arrow", "<u>a>b</u>", {0, 800});

    // The cover lies over everything when shown; it takes the pointer but handles nothing.
    SceneObject* cover = canvas->AddChild("Cover");
    cover->Stretch();
    cover->AddComponent<Image>()->Tint = Color{0, 0, 0, 0.5f};
    cover->SetActive(false);
    AddButton(canvas, "ShowCover", {0, 1000}, [cover] { cover->SetActive(true); });

    SceneObject* kept = world.CreateRoot("Overlay");
    kept->Place({0, 0}, {10, 10});
    world.KeepAcrossLoads(kept);
}

inline void Register() { World::Get().RegisterScene(SceneIndex, "Counter", Build); }

} // namespace scenario_test

} // namespace quorrel

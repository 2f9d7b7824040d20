// Building blocks the scene set-ups share, so every screen has the same look and every set-up
// reads alike: one palette, one type scale, one opening, makers for panels, labels and buttons
// (a button's look and place are named, not positional) and one way to bind a tap's handler.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprites.h"

#include <functional>
#include <string>
#include <vector>
#include <type_traits>

#include "audio/AudioManager.h"
#include "engine/core/Ref.h"

namespace engine { class World; }

namespace quorrel {

namespace kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The palette: dark ink background, light text, one teal accent and one warm accent.
namespace colors {
inline constexpr Color Background = Color::FromBytes(16, 22, 38);
inline constexpr Color Surface = Color::FromBytes(30, 40, 64);
inline constexpr Color SurfaceRaised = Color::FromBytes(44, 57, 88);
inline constexpr Color Tile = Color::FromBytes(236, 240, 247);
inline constexpr Color TileText = Color::FromBytes(22, 30, 50);
inline constexpr Color Text = Color::FromBytes(242, 245, 250);
inline constexpr Color TextDim = Color::FromBytes(176, 188, 210);
inline constexpr Color Accent = Color::FromBytes(38, 198, 190);     // teal
inline constexpr Color AccentDark = Color::FromBytes(12, 110, 106);
inline constexpr Color Warm = Color::FromBytes(255, 183, 64);       // amber
inline constexpr Color Danger = Color::FromBytes(232, 76, 86);
inline constexpr Color Success = Color::FromBytes(84, 200, 120);
inline constexpr Color Scrim = Color(0, 0, 0, 0.6f);
} // namespace colors

// Type scale in screen pixels at the default phone (1080 x 2340).
namespace type {
inline constexpr float Title = 120;
inline constexpr float Heading = 84;
inline constexpr float Body = 54;
inline constexpr float Button = 60;
inline constexpr float Caption = 44;
} // namespace type

// Density-independent pixels to screen pixels (48 dp is the smallest touch target).
float Dp(float dp);
inline constexpr float CornerRadius = 36;

// Where an object sits in its parent: `Anchor` (0..1 on each axis), `Size` in pixels and
// `Offset` in pixels from the anchor.
struct Place {
    Vec2 Anchor{0.5f, 0.5f};
    Vec2 Size{100, 100};
    Vec2 Offset{0, 0};
};

// How a button reads: its text (or icon), the colour behind it and the ink on it.
struct Look {
    std::string Text = "";
    Color Background = colors::SurfaceRaised;
    Color Ink = colors::Text;
    engine::SpriteId Icon = engine::SpriteId::None;
    float IconAt = 0.1f;        // the icon's centre across the button (0..1)
    float IconSize = 0;         // the icon's side in pixels
    float TextPx = type::Button;
    bool OneLine = false;       // the text shrinks rather than wraps
};

// What a tap on a button calls. Every button of every scene is bound through Calls: the
// handler holds its controller by handle, so a tap after the scene is gone does nothing.
using Handler = std::function<void(engine::Button*)>;

template <class C>
Handler Calls(C* controller, void (C::*handler)()) {
    engine::Ref<C> ref(controller);
    return [ref, handler](engine::Button*) {
        if (C* c = ref.Get()) (c->*handler)();
    };
}
// A handler that is handed the tapped button.
template <class C>
Handler Calls(C* controller, void (C::*handler)(engine::Button*)) {
    engine::Ref<C> ref(controller);
    return [ref, handler](engine::Button* button) {
        if (C* c = ref.Get()) (c->*handler)(button);
    };
}
// A handler with one argument fixed by the scene (the scene a button leads to).
template <class C, class A>
Handler Calls(C* controller, void (C::*handler)(A), std::type_identity_t<A> argument) {
    engine::Ref<C> ref(controller);
    return [ref, handler, argument](engine::Button*) {
        if (C* c = ref.Get()) (c->*handler)(argument);
    };
}

// Makes `object` a button: a tap calls `onTap` with the button.
engine::Button* Tappable(SceneObject* object, Handler onTap);

// The scene's root: stretched over the whole screen with the background colour.
SceneObject* Canvas(engine::World& world, const std::string& name = "Canvas");

// What every screen opens with: the canvas (with the safe-area watcher), the cue player, the
// controller's object and the panel over the safe area. The controller is handed its cue player.
template <class C>
struct Opening {
    SceneObject* Canvas = nullptr;
    AudioManager* Audio = nullptr;
    C* Manager = nullptr;
    SceneObject* Safe = nullptr;
};
// The part of the opening that does not depend on the controller's type.
struct OpeningParts {
    SceneObject* Canvas;
    AudioManager* Audio;
    SceneObject* Controller;
    SceneObject* Safe;
};
OpeningParts OpenSceneParts(engine::World& world, const std::string& controllerName, const std::string& safeAreaName);
template <class C>
Opening<C> OpenScene(engine::World& world, const std::string& controllerName, const std::string& safeAreaName) {
    const OpeningParts parts = OpenSceneParts(world, controllerName, safeAreaName);
    C* manager = parts.Controller->AddComponent<C>();
    manager->audioManager = engine::Ref<AudioManager>(parts.Audio);
    return {parts.Canvas, parts.Audio, manager, parts.Safe};
}

// A plain object placed in its parent.
SceneObject* Panel(SceneObject* parent, const std::string& name, const Place& place);
// A panel stretched over its parent with insets (left, bottom, right, top).
SceneObject* StretchedPanel(SceneObject* parent, const std::string& name, float left = 0, float bottom = 0,
                            float right = 0, float top = 0);

engine::Image* Fill(SceneObject* object, Color color, float cornerRadius = 0);

// A label on `object`, filling its rectangle.
engine::Label* Text(SceneObject* object, const std::string& text, float px, Color color = colors::Text,
                    bool bold = false);
// A label that lets taps through to what lies under it.
engine::Label* LabelIn(SceneObject* object, const std::string& text, float px, Color color, bool bold);
// Makes a label read as one line from its left edge (captions, legends); returns it.
engine::Label* LeftLine(engine::Label* label);

// A rounded button with a centred label child named "Text" (and an "Icon" when the look has
// one). The label is not a raycast target, so the button's own image receives the tap.
SceneObject* TextButton(SceneObject* parent, const std::string& name, const Look& look, const Place& place,
                        Handler onTap);
// A button filling its parent, which is its slot: whatever moves or scales the slot (a fold, a
// grow-in, a row's layout) leaves the button's own tweens to the tap's shake, and the two never
// cancel each other.
SceneObject* SlotButton(SceneObject* slot, const std::string& name, const Look& look, Handler onTap);
// A button in a slot of its own (named as the button with "Slot" after it) in a row of cards
// (CardRowLayout): the row places the slot and a grow-in scales it, while the button's own
// tweens are its shake's. A hidden button leaves its slot out of the row.
SceneObject* RowButton(SceneObject* row, const std::string& name, const Look& look, Handler onTap);

// Labels of one row drawn at one size: the row's smallest fit, with a floor low enough for the
// longest of them on the narrowest phone. `host` runs the fitting (the row itself, after its
// layout).
void SameSize(SceneObject* host, const std::vector<engine::Label*>& labels, float floor = 20);
// The texts of the buttons a row holds (as RowButton made them), in order.
std::vector<engine::Label*> ButtonTexts(SceneObject* row);
// A row of a menu panel: a slot `y` to `y + height` pixels down the reference safe area, across
// its middle, holding a SlotButton whose icon sits at its left.
struct Row {
    float Y = 0;
    float Height = 170;
};
SceneObject* MenuButton(SceneObject* panel, const std::string& name, Look look, Row row, Handler onTap = {});
// A round button showing the look's icon in a child named "Icon"; the place's width is its side.
SceneObject* IconButton(SceneObject* parent, const std::string& name, const Look& look, const Place& place,
                        Handler onTap);
// A sprite drawn in `color` on a child of `parent`, `side` pixels square.
SceneObject* Icon(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Color color, Vec2 anchor,
                  float side);

// A child of `parent` placed in fractions of it, given in pixels of a reference rectangle of
// refW x refH measured from its top-left corner (the default phone's safe area by default), so a
// layout drawn for one phone keeps its proportions on the others.
inline constexpr float RefWidth = 1080, RefHeight = 2170;
SceneObject* Area(SceneObject* parent, const std::string& name, float x, float y, float w, float h,
                  float refW = RefWidth, float refH = RefHeight);
// A child covering the fractions (left, bottom) to (right, top) of its parent.
SceneObject* Part(SceneObject* parent, const std::string& name, float left, float bottom, float right, float top);
// This phone's safe area against the reference one (the smaller of the two ratios): 1 on the
// default phone. Sizes drawn for the default phone are multiplied by it on other phones.
float ScreenScale();
// Multiplies the font sizes (and their minimums) of every label below `root` by ScreenScale(),
// so text drawn for the default phone keeps its proportion to its panels on other phones.
void FitTypeToScreen(SceneObject* root);
// A child of the full-screen canvas that covers exactly the screen's safe area and follows it
// when it changes (SafeAreaPanel); the scene also needs one SafeAreaDetection.
SceneObject* SafeAreaRoot(SceneObject* canvas, const std::string& name);

// The scene's cue player: an object named "AudioManager" with its sound output and the eight
// standard clips.
AudioManager* SceneAudio(SceneObject* canvas);

} // namespace kit

} // namespace quorrel

// Building blocks the scene set-ups share, so every screen has the same look: one palette, one
// type scale, and makers for panels, labels, buttons and icon buttons.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprites.h"

#include <functional>
#include <string>

class AudioManager;
namespace engine { class World; }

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

// The scene's root: stretched over the whole screen with the background colour.
SceneObject* Canvas(engine::World& world, const std::string& name = "Canvas");

// A plain rectangle placed at `anchor` of its parent (0..1 on each axis), `size` pixels, `offset` from the anchor.
SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
// A panel stretched over its parent with insets (left, bottom, right, top).
SceneObject* StretchedPanel(SceneObject* parent, const std::string& name, float left = 0, float bottom = 0,
                            float right = 0, float top = 0);

engine::Image* Fill(SceneObject* object, Color color, float cornerRadius = 0);

// A label object filling `parent`'s rectangle, or placed like Panel.
engine::Label* Text(SceneObject* object, const std::string& text, float px, Color color = colors::Text,
                    bool bold = false);
SceneObject* LabelObject(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                         Vec2 size, Vec2 offset, float px, Color color = colors::Text, bool bold = false);

// A rounded button with a centred label child named "Text". The label is not a raycast target,
// so the button's own image receives the tap.
SceneObject* TextButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                        Vec2 offset, Color background, std::function<void()> onClick, Color textColor = colors::Text);
// A round or rounded-square button showing a sprite in a child named "Icon".
SceneObject* IconButton(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Vec2 anchor, float size,
                        Vec2 offset, Color background, Color iconColor, std::function<void()> onClick);
// A child of `parent` placed in fractions of it, given in pixels of a reference rectangle of
// refW x refH measured from its top-left corner (the default phone's safe area by default), so a
// layout drawn for one phone keeps its proportions on the others.
inline constexpr float RefWidth = 1080, RefHeight = 2170;
SceneObject* Area(SceneObject* parent, const std::string& name, float x, float y, float w, float h,
                  float refW = RefWidth, float refH = RefHeight);
// This phone's safe area against the reference one (the smaller of the two ratios): 1 on the
// default phone. Sizes drawn for the default phone are multiplied by it on other phones.
float ScreenScale();
// Multiplies the font sizes (and their minimums) of every label below `root` by ScreenScale(),
// so text drawn for the default phone keeps its proportion to its panels on other phones.
void FitTypeToScreen(SceneObject* root);
// A child of the full-screen canvas that covers exactly the screen's safe area and follows it
// when it changes (SafeAreaPanel); the scene also needs one SafeAreaDetection.
SceneObject* SafeAreaRoot(SceneObject* canvas, const std::string& name);

// A sprite drawn in `color` filling a child of `parent`.
SceneObject* Icon(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Vec2 anchor, float size,
                  Vec2 offset, Color color);

// A child covering the fractions (left, bottom) to (right, top) of its parent.
SceneObject* Part(SceneObject* parent, const std::string& name, float left, float bottom, float right, float top);
// A label that lets taps through to what lies under it.
engine::Label* LabelIn(SceneObject* object, const std::string& text, float px, Color color, bool bold);

// The scene's cue player: an object named "AudioManager" with its sound output and the eight
// standard clips.
AudioManager* SceneAudio(SceneObject* canvas);

// A one-line button that fills its parent's slot (a row of them reads alike: the text shrinks
// rather than wraps).
SceneObject* SlotButton(SceneObject* parent, const std::string& name, const std::string& text, Color background,
                        Color textColor, std::function<void()> onClick);

} // namespace kit

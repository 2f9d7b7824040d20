// The demo screen's objects (see RichTextDemo.h).
#include "RichTextDemo.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprites.h"
#include "game/MyStrings.h"

#include <string>

namespace quorrel {

using namespace engine;

namespace {

// Builds one canvas as a root of the world and hangs the demo's pictures and labels on it,
// directly or through another child. Two helpers do the repeated work: each adds a child, places
// it, puts one component on it and hands that component back. The caller then sets what the helper
// has no parameter for, such as a sprite or bold text, and reaches the object itself through
// Owner().
const Color Ink = Color::FromBytes(16, 22, 38);
const Color Paper = Color::FromBytes(242, 245, 250);
const Color Teal = Color::FromBytes(38, 198, 190);
const Color Amber = Color::FromBytes(255, 183, 64);

Image* Box(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset, Color color, float radius) {
    SceneObject* o = parent->AddChild(name);
    o->Place(anchor, size, offset);
    auto* image = o->AddComponent<Image>();
    image->Tint = color;
    image->CornerRadius = radius;
    return image;
}

Label* Text(SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset, const std::string& text,
            float px, Color color) {
    SceneObject* o = parent->AddChild(name);
    o->Place(anchor, size, offset);
    auto* label = o->AddComponent<Label>();
    label->Text = text;
    label->FontSize = px;
    label->Tint = color;
    return label;
}

} // namespace

void BuildRichTextDemo(World& world) {
    SceneObject* canvas = world.CreateRoot("Canvas");
    canvas->Stretch();
    canvas->AddComponent<Image>()->Tint = Ink;

    Text(canvas, "Title", {0.5f, 1}, {1000, 130}, {0, -110}, "<b>Rich text</b> and <u>shapes</u>", 96, Paper)
        ->AutoSize = true;

    // The instructions of the first game, as the mode menu shows them.
    Box(canvas, "InstructionsPanel", {0.5f, 1}, {1000, 1200}, {0, -800}, Color::FromBytes(30, 40, 64), 36);
    // A sibling of the panel, not its child: the two line up because both use the same anchor and
    // offset, so moving one means moving the other. The text area is 60 smaller each way (940 of
    // 1000, 1140 of 1200).
    Label* instructions = Text(canvas, "Instructions", {0.5f, 1}, {940, 1140}, {0, -800},
                               std::string(MyStrings::NormalModeInstructions), 48, Paper);
    instructions->AutoSize = true;
    instructions->MinFontSize = 18;
    instructions->AlignH = HAlign::Left;
    instructions->AlignV = VAlign::Top;

    // Play button texts: a second line at 40 %, and lower case from a tag.
    Image* play = Box(canvas, "PlayButton", {0.5f, 1}, {560, 200}, {-230, -1540}, Teal, 36);
    Label* playText = Text(play->Owner(), "Text", {0.5f, 0.5f}, {520, 180}, {0, 0},
                           "PLAY\n<size=40%>You Have 1 FREE TRIES", 84, Ink);
    playText->Bold = true;
    Image* load = Box(canvas, "LoadButton", {0.5f, 1}, {400, 200}, {270, -1540}, Amber, 36);
    Label* loadText = Text(load->Owner(), "Text", {0.5f, 0.5f}, {370, 180}, {0, 0},
                           "LOADING YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 <lowercase>s", 54, Ink);
    loadText->Bold = true;
    loadText->AutoSize = true;

    // An unknown tag stays as typed; a label mirrored by a negative scale.
    Text(canvas, "Unknown", {0.5f, 1}, {1000, 80}, {0, -1700}, "Unknown <wave>tags</wave> stay as text", 52, Paper);
    Label* mirrored = Text(canvas, "ModeTitle", {0.5f, 1}, {700, 120}, {-150, -1830}, "<b>MIRROR FIFTY</b>", 84, Amber);
    // The scale belongs to the object, not the label; -1 in x swaps left and right, y stays as it
    // is.
    mirrored->Owner()->Scale = {-1, 1, 1};

    // A rotated image with a sprite on it, turned about its pivot.
    Image* turned = Box(canvas, "Turned", {0.5f, 1}, {200, 200}, {360, -1830}, Teal, 40);
    turned->Owner()->Rotation = 20;
    Image* star = Box(turned->Owner(), "Star", {0.5f, 0.5f}, {150, 150}, {0, 0}, Ink, 0);
    star->Sprite = SpriteId::Star;

    // Every painted sprite, in index order.
    const int count = static_cast<int>(SpriteId::Count);
    for (int i = 0; i < count; ++i) {
        // Eleven to a row: sprite 25 falls in row 2, column 3, so its offset is 70 + 282 = 352
        // across and 250 - 220 = 30 in y.
        const int row = i / 11, col = i % 11;
        Image* icon = Box(canvas, "Sprite", {0, 0}, {80, 80}, {70 + col * 94.0f, 250 - row * 110.0f}, Paper, 0);
        icon->Sprite = static_cast<SpriteId>(i);
    }
}

} // namespace quorrel

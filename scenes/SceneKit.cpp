/*
 * Builds the object trees that screens are made of: a scene opening, panels placed by anchors, and
 * labels, icons and buttons composed from them. The makers layer on each other, so a menu button
 * is a slot from Area holding a SlotButton, which is a TextButton stretched over it. Child names
 * are part of the contract, since ButtonTexts finds labels by the name "Text". Layout is stored as
 * fractions of the parent, while font and icon sizes are pixels that need ScreenScale.
 * FitTypeToScreen therefore runs last, once the labels exist.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/SoundPlayer.h"
#include "engine/ui/SharedFontSize.h"
#include "menus/SafeAreaDetection.h"
#include "menus/SafeAreaPanel.h"

namespace quorrel {

namespace kit {

// 160 dpi is the density at which one dp is one pixel; at 320 dpi, 48 dp gives 96 pixels.
float Dp(float dp) { return dp * engine::Screen::Dpi() / 160.0f; }

SceneObject* Canvas(engine::World& world, const std::string& name) {
    SceneObject* c = world.CreateRoot(name);
    c->Stretch();
    auto* img = Fill(c, colors::Background);
    // The backdrop spans the screen but takes no taps itself.
    img->RaycastTarget = false;
    return c;
}

OpeningParts OpenSceneParts(engine::World& world, const std::string& controllerName, const std::string& safeAreaName) {
    SceneObject* canvas = Canvas(world);
    canvas->AddComponent<SafeAreaDetection>();
    AudioManager* audio = SceneAudio(canvas);
    SceneObject* controller = canvas->AddChild(controllerName);
    SceneObject* safe = SafeAreaRoot(canvas, safeAreaName);
    // The values fill OpeningParts by position, so their order must follow the struct's fields.
    return {canvas, audio, controller, safe};
}

SceneObject* Panel(SceneObject* parent, const std::string& name, const Place& place) {
    SceneObject* p = parent->AddChild(name);
    p->Place(place.Anchor, place.Size, place.Offset);
    return p;
}

SceneObject* StretchedPanel(SceneObject* parent, const std::string& name, float left, float bottom, float right,
                            float top) {
    SceneObject* p = parent->AddChild(name);
    p->Stretch(left, bottom, right, top);
    return p;
}

engine::Image* Fill(SceneObject* object, Color color, float cornerRadius) {
    auto* img = object->AddComponent<engine::Image>();
    img->Tint = color;
    img->CornerRadius = cornerRadius;
    return img;
}

engine::Label* Text(SceneObject* object, const std::string& text, float px, Color color, bool bold) {
    auto* l = object->AddComponent<engine::Label>();
    l->Text = text;
    l->FontSize = px;
    l->AutoSize = true;
    // The minimum never exceeds the asked size: 60 px text may shrink to 28, while 24 px text
    // keeps 24 as its minimum.
    l->MinFontSize = std::min(px, 28.0f);
    l->Tint = color;
    l->Bold = bold;
    return l;
}

engine::Label* LabelIn(SceneObject* object, const std::string& text, float px, Color color, bool bold) {
    auto* l = Text(object, text, px, color, bold);
    l->RaycastTarget = false;
    return l;
}

engine::Label* LeftLine(engine::Label* label) {
    label->AlignH = engine::HAlign::Left;
    label->WordWrap = false;
    return label;
}

engine::Button* Tappable(SceneObject* object, Handler onTap) {
    auto* button = object->AddComponent<engine::Button>();
    // Without a handler the button still exists, but Clicked stays unset.
    if (!onTap) return button;
    engine::Ref<engine::Button> self(button);
    // The closure is stored in the button it refers to, so it keeps a handle and looks the button
    // up at each tap.
    button->Clicked = [self, onTap = std::move(onTap)] { onTap(self.Get()); };
    return button;
}

SceneObject* TextButton(SceneObject* parent, const std::string& name, const Look& look, const Place& place,
                        Handler onTap) {
    SceneObject* b = Panel(parent, name, place);
    Fill(b, look.Background, CornerRadius);
    Tappable(b, std::move(onTap));
    // ButtonTexts looks this child up by name, so renaming it would leave the button out of
    // SameSize. The insets keep the text off the rounded edge.
    SceneObject* t = StretchedPanel(b, "Text", 24, 8, 24, 8);
    auto* label = LabelIn(t, look.Text, look.TextPx, look.Ink, true);
    if (look.OneLine) label->WordWrap = false;
    if (look.Icon != engine::SpriteId::None) Icon(b, "Icon", look.Icon, look.Ink, {look.IconAt, 0.5f}, look.IconSize);
    return b;
}

SceneObject* SlotButton(SceneObject* slot, const std::string& name, const Look& look, Handler onTap) {
    SceneObject* b = TextButton(slot, name, look, {}, std::move(onTap));
    // The default place passed above is only provisional; stretching makes the button follow its
    // slot's size.
    b->Stretch();
    return b;
}

SceneObject* RowButton(SceneObject* row, const std::string& name, const Look& look, Handler onTap) {
    SceneObject* slot = row->AddChild(name + "Slot");
    slot->Stretch();
    return SlotButton(slot, name, look, std::move(onTap));
}

void SameSize(SceneObject* host, const std::vector<engine::Label*>& labels, float floor) {
    auto* shared = host->AddComponent<engine::SharedFontSize>();
    for (engine::Label* l : labels) {
        if (!l) continue;
        // The floor can lower a label's minimum but never raise it: with a floor of 20, a minimum
        // of 28 becomes 20, and one of 18 stays.
        l->MinFontSize = std::min(l->MinFontSize, floor);
        shared->Add(l);
    }
}

// Walks exactly two levels, row to slot to button, so a button put straight into the row without a
// slot is not found. Children lacking a "Text" object or a label on it are skipped.
std::vector<engine::Label*> ButtonTexts(SceneObject* row) {
    std::vector<engine::Label*> texts;
    for (const auto& slot : row->Children())
        for (const auto& button : slot->Children())
            if (SceneObject* t = button->Find("Text"))
                if (auto* l = t->GetComponent<engine::Label>()) texts.push_back(l);
    return texts;
}

SceneObject* MenuButton(SceneObject* panel, const std::string& name, Look look, Row row, Handler onTap) {
    // 120 pixels on either side of 840 make up the 1080 reference width. The slot is a fraction of
    // the panel, so these pixels hold only when the panel covers the safe area.
    SceneObject* slot = Area(panel, name + "Slot", 120, row.Y, 840, row.Height);
    // Replaces any icon size the caller set, in this method's own copy of the look. A 170 high row
    // gives about 78 pixels at scale 1. The scale is applied here because FitTypeToScreen touches
    // labels only.
    look.IconSize = row.Height * 0.46f * ScreenScale();
    return SlotButton(slot, name, look, std::move(onTap));
}

SceneObject* IconButton(SceneObject* parent, const std::string& name, const Look& look, const Place& place,
                        Handler onTap) {
    // The place's height is ignored. A width of 120 gives a 120 pixel square with a corner radius
    // of 60, hence a circle, and a 72 pixel icon.
    const float side = place.Size.x;
    SceneObject* b = Panel(parent, name, {place.Anchor, {side, side}, place.Offset});
    Fill(b, look.Background, side / 2);
    Tappable(b, std::move(onTap));
    Icon(b, "Icon", look.Icon, look.Ink, {0.5f, 0.5f}, side * 0.6f);
    return b;
}

SceneObject* Icon(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Color color, Vec2 anchor,
                  float side) {
    SceneObject* i = Panel(parent, name, {anchor, {side, side}});
    auto* img = Fill(i, color);
    img->Sprite = sprite;
    // Lets a tap on the icon reach the button beneath it.
    img->RaycastTarget = false;
    return i;
}

SceneObject* Area(SceneObject* parent, const std::string& name, float x, float y, float w, float h, float refW,
                  float refH) {
    SceneObject* o = parent->AddChild(name);
    // Flips y, because the reference is measured down from the top and anchors run up from the
    // bottom. With y 50 and h 160 in 2170, the child spans from about 0.903 to 0.977 of the
    // parent's height.
    o->AnchorMin = {x / refW, 1 - (y + h) / refH};
    o->AnchorMax = {(x + w) / refW, 1 - y / refH};
    o->Size = {0, 0};
    return o;
}

float ScreenScale() {
    const engine::Rect safe = engine::Screen::SafeArea();
    // Taking the smaller ratio keeps scaled sizes within both dimensions: a safe area of 1080 x
    // 1736 gives min(1, 0.8) = 0.8.
    return std::min(safe.w / RefWidth, safe.h / RefHeight);
}

// Call once per tree, after its labels are made: a second call would scale them again, and labels
// added later stay unscaled. At 0.8, a 60 px label becomes 48 and its minimum of 28 becomes 22.4.
// The root's own label is included.
void FitTypeToScreen(SceneObject* root) {
    const float scale = ScreenScale();
    if (!root || scale == 1.0f) return;
    if (auto* label = root->GetComponent<engine::Label>()) {
        label->FontSize *= scale;
        label->MinFontSize *= scale;
    }
    for (auto& child : root->Children()) FitTypeToScreen(child.get());
}

SceneObject* SafeAreaRoot(SceneObject* canvas, const std::string& name) {
    SceneObject* panel = canvas->AddChild(name);
    panel->Size = {0, 0};
    // Anchored now as well as by the component when it wakes, so a controller that reads
    // positions while the scene is being woken already sees the panel over the safe area.
    const engine::Rect safe = engine::Screen::SafeArea();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // No flip is needed here, unlike in Area, as the safe area's y is used as a distance from the
    // bottom.
    panel->AnchorMin = {safe.x / w, safe.y / h};
    panel->AnchorMax = {(safe.x + safe.w) / w, (safe.y + safe.h) / h};
    panel->AddComponent<SafeAreaPanel>();
    return panel;
}

SceneObject* Part(SceneObject* parent, const std::string& name, float left, float bottom, float right, float top) {
    SceneObject* o = parent->AddChild(name);
    o->AnchorMin = {left, bottom};
    o->AnchorMax = {right, top};
    o->Size = {0, 0};
    return o;
}

AudioManager* SceneAudio(SceneObject* canvas) {
    SceneObject* audioObject = canvas->AddChild("AudioManager");
    audioObject->AddComponent<engine::SoundPlayer>();
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->UseStandardClips();
    return audio;
}

} // namespace kit

} // namespace quorrel

#include "scenes/SceneKit.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/core/World.h"
#include "engine/platform/SoundPlayer.h"
#include "engine/platform/Screen.h"
#include "menus/SafeAreaPanel.h"

namespace kit {

float Dp(float dp) { return dp * engine::Screen::Dpi() / 160.0f; }

SceneObject* Canvas(engine::World& world, const std::string& name) {
    SceneObject* c = world.CreateRoot(name);
    c->Stretch();
    auto* img = Fill(c, colors::Background);
    img->RaycastTarget = false;
    return c;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    SceneObject* p = parent->AddChild(name);
    p->Place(anchor, size, offset);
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
    l->MinFontSize = std::min(px, 28.0f);
    l->Tint = color;
    l->Bold = bold;
    return l;
}

SceneObject* LabelObject(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                         Vec2 offset, float px, Color color, bool bold) {
    SceneObject* o = Panel(parent, name, anchor, size, offset);
    Text(o, text, px, color, bold)->RaycastTarget = false;
    return o;
}

SceneObject* TextButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                        Vec2 offset, Color background, std::function<void()> onClick, Color textColor) {
    SceneObject* b = Panel(parent, name, anchor, size, offset);
    Fill(b, background, CornerRadius);
    b->AddComponent<engine::Button>()->Clicked = std::move(onClick);
    SceneObject* t = StretchedPanel(b, "Text", 24, 8, 24, 8);
    Text(t, text, type::Button, textColor, true)->RaycastTarget = false;
    return b;
}

SceneObject* IconButton(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Vec2 anchor, float size,
                        Vec2 offset, Color background, Color iconColor, std::function<void()> onClick) {
    SceneObject* b = Panel(parent, name, anchor, {size, size}, offset);
    Fill(b, background, size / 2);
    b->AddComponent<engine::Button>()->Clicked = std::move(onClick);
    Icon(b, "Icon", sprite, {0.5f, 0.5f}, size * 0.6f, {0, 0}, iconColor);
    return b;
}

SceneObject* Icon(SceneObject* parent, const std::string& name, engine::SpriteId sprite, Vec2 anchor, float size,
                  Vec2 offset, Color color) {
    SceneObject* i = Panel(parent, name, anchor, {size, size}, offset);
    auto* img = Fill(i, color);
    img->Sprite = sprite;
    img->RaycastTarget = false;
    return i;
}

SceneObject* Area(SceneObject* parent, const std::string& name, float x, float y, float w, float h, float refW,
                  float refH) {
    SceneObject* o = parent->AddChild(name);
    o->AnchorMin = {x / refW, 1 - (y + h) / refH};
    o->AnchorMax = {(x + w) / refW, 1 - y / refH};
    o->Size = {0, 0};
    return o;
}

float ScreenScale() {
    const engine::Rect safe = engine::Screen::SafeArea();
    return std::min(safe.w / RefWidth, safe.h / RefHeight);
}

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

engine::Label* LabelIn(SceneObject* object, const std::string& text, float px, Color color, bool bold) {
    auto* l = Text(object, text, px, color, bold);
    l->RaycastTarget = false;
    return l;
}

AudioManager* SceneAudio(SceneObject* canvas) {
    SceneObject* audioObject = canvas->AddChild("AudioManager");
    audioObject->AddComponent<engine::SoundPlayer>();
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->UseStandardClips();
    return audio;
}

SceneObject* SlotButton(SceneObject* parent, const std::string& name, const std::string& text, Color background,
                        Color textColor, std::function<void()> onClick) {
    SceneObject* b = TextButton(parent, name, text, {0.5f, 0.5f}, {100, 100}, {0, 0}, background, std::move(onClick),
                                textColor);
    b->Stretch();
    b->Find("Text")->GetComponent<engine::Label>()->WordWrap = false;
    return b;
}

} // namespace kit

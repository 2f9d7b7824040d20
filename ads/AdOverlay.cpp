// The layout keeps its buttons inside the safe area and at least 48 dp tall, in dark text on a
// light card so it reads as something other than the game beneath it.
#include "ads/AdOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cmath>

namespace ads {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr Color Card = Color::FromBytes(247, 244, 236);
constexpr Color Ink = Color::FromBytes(24, 28, 40);
constexpr Color InkDim = Color::FromBytes(78, 84, 100);
constexpr Color CloseFill = Color::FromBytes(36, 44, 66);
constexpr Color CloseText = Color::FromBytes(250, 250, 250);
constexpr Color Accent = Color::FromBytes(150, 60, 0);

engine::Label* AddLabel(SceneObject* parent, const std::string& name, const std::string& text, engine::Vec2 anchor,
                        engine::Vec2 size, engine::Vec2 offset, float px, Color color, bool bold) {
    SceneObject* o = parent->AddChild(name);
    o->Place(anchor, size, offset);
    auto* l = o->AddComponent<engine::Label>();
    l->Text = text;
    l->FontSize = px;
    l->AutoSize = true;
    l->MinFontSize = 24;
    l->Tint = color;
    l->Bold = bold;
    // Keeps the text out of hit testing, so a tap on the word CLOSE reaches the button around it.
    l->RaycastTarget = false;
    return l;
}

// Converts density-independent units to pixels, with 160 dpi as one to one: at 320 dpi, 56 dp
// become 112 pixels.
float Dp(float dp) { return dp * engine::Screen::Dpi() / 160.0f; }

} // namespace

// Builds the card, then the overlay component, and last the two ways to close it, which need a
// handle to that component.
AdOverlay* AdOverlay::Open(AdKind kind, const std::string& unit, std::uint64_t ad, double rewardSeconds,
                           std::function<void(bool earned)> ended) {
    engine::World& world = engine::World::Get();
    SceneObject* root = world.CreateRoot(RootName);
    world.KeepAcrossLoads(root);
    root->Stretch();
    // The card itself is the hit target of every tap that misses the close button.
    root->AddComponent<engine::Image>()->Tint = Card;

    const engine::Rect safe = engine::Screen::SafeArea();
    SceneObject* frame = root->AddChild("AdFrame");
    // The last two arguments are what remains beyond the safe area: on a screen 1080 wide with a
    // safe area from 40 and 1000 wide, 1080 - 1040 leaves 40.
    frame->Stretch(safe.x, safe.y, static_cast<float>(engine::Screen::Width()) - (safe.x + safe.w),
                   static_cast<float>(engine::Screen::Height()) - (safe.y + safe.h));

    const float margin = Dp(16);
    const engine::Vec2 closeSize{Dp(100), Dp(56)};
    AddLabel(frame, "AdBadge", "ADVERTISEMENT", {0, 1}, {Dp(200), closeSize.y},
             {margin + Dp(100), -margin - closeSize.y / 2}, 40, InkDim, true);

    SceneObject* close = frame->AddChild("AdCloseButton");
    // The offset is the margin plus half the size: at 160 dpi it is -66 across and -44 down, which
    // keeps a 100 by 56 button 16 pixels from both edges.
    close->Place({1, 1}, closeSize, {-margin - closeSize.x / 2, -margin - closeSize.y / 2});
    auto* fill = close->AddComponent<engine::Image>();
    fill->Tint = CloseFill;
    fill->CornerRadius = closeSize.y / 2;
    AddLabel(close, "Text", "CLOSE", {0.5f, 0.5f}, {closeSize.x - Dp(12), closeSize.y - Dp(8)}, {0, 0}, 48,
             CloseText, true);

    const float width = static_cast<float>(safe.w) - 2 * margin;
    AddLabel(frame, "AdHeadline", kind == AdKind::Rewarded ? "WATCH TO EARN YOUR REWARD" : "SAMPLE ADVERTISEMENT",
             {0.5f, 0.5f}, {width, Dp(120)}, {0, Dp(80)}, 96, Ink, true);
    AddLabel(frame, "AdBody", "An advertisement of the ad network would play here.", {0.5f, 0.5f},
             {width, Dp(80)}, {0, -Dp(20)}, 54, InkDim, false);
    AddLabel(frame, "AdUnit", unit, {0.5f, 0}, {width, Dp(40)}, {0, margin + Dp(20)}, 36, InkDim, false);

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->kind = kind;
    overlay->unit = unit;
    overlay->ad = ad;
    overlay->ended = std::move(ended);
    if (kind == AdKind::Rewarded) {
        // Stored as a point on the game clock, so nothing has to be counted per frame: opened at
        // 20 with 5 seconds, the reward is due at 25.
        overlay->rewardAt = engine::Time::Now() + rewardSeconds;
        overlay->countdown = AddLabel(frame, "AdCountdown", "", {0.5f, 0.5f}, {width, Dp(80)}, {0, -Dp(140)}, 72,
                                      Accent, true);
        // Fills in the text now, as the label was created empty and would stay so until the first
        // Update.
        overlay->ShowCountdown();
    }
    // Both callbacks hold this handle rather than the bare pointer and check it, so a call after
    // the overlay is gone does nothing.
    engine::Ref<AdOverlay> handle(overlay);
    close->AddComponent<engine::Button>()->Clicked = [handle] {
        if (AdOverlay* o = handle.Get()) o->Close();
    };
    overlay->backClaim = engine::Input::ClaimBackKey([handle] {
        if (!engine::App::IsAndroid()) return; // the escape key of a desktop is no back key
        if (AdOverlay* o = handle.Get()) o->Close();
    });
    return overlay;
}

double AdOverlay::SecondsLeft() const {
    if (kind != AdKind::Rewarded) return 0;
    // Clamped, so a reward time already passed gives 0 and not a negative number.
    return std::max(0.0, rewardAt - engine::Time::Now());
}

void AdOverlay::Close() { End(false); }

void AdOverlay::Update() {
    // After End has run, a further update must not touch the countdown or end it again.
    if (over || kind != AdKind::Rewarded) return;
    // The clock may land a hair short of the due time through rounding; the tolerance keeps that
    // from costing another frame.
    if (engine::Time::Now() >= rewardAt - 1e-6) {
        End(true);
        return;
    }
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    if (engine::Label* l = countdown.Get()) {
        // Rounds up, so 4.2 seconds left read as 5, while the small subtraction keeps 4.0000005 at
        // 4. The text below never goes under 1, even when nothing is left.
        const int seconds = static_cast<int>(std::ceil(SecondsLeft() - 1e-6));
        l->Text = "REWARD IN " + std::to_string(seconds < 1 ? 1 : seconds);
    }
}

// Covers an overlay destroyed without going through End, which would otherwise leave the back key
// claimed.
void AdOverlay::OnDestroy() { engine::Input::ReleaseBackKey(backClaim); }

// The close button, the back key and the finished countdown all end here, and the first one
// decides whether a reward was earned.
void AdOverlay::End(bool earned) {
    if (over) return;
    // Set before the callback runs, so a Close made from inside it returns at once.
    over = true;
    engine::Input::ReleaseBackKey(backClaim);
    engine::World::Get().Destroy(Owner());
    // Moved to a local, so the callable no longer sits in the overlay while it runs.
    auto tell = std::move(ended);
    if (tell) tell(earned);
}

} // namespace ads

// Luminance and contrast as the usual accessibility guidelines define them (sRGB, 0.05 flare).
#include "menus/ContrastText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <utility>

namespace quorrel {

namespace {
// Undoes the sRGB curve for one channel: a straight segment near black, a power curve above it, so
// 0.5 comes out near 0.214.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
} // namespace

float ContrastText::Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastText::Contrast(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    // The lighter one goes on top, so the argument order does not matter and the ratio is at least
    // 1; white on black gives 1.05 / 0.05 = 21.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}

engine::Color ContrastText::Over(engine::Color top, engine::Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

void ContrastText::ApplyLayout() {
    engine::Image* image = Backdrop.Get();
    auto* label = Owner()->GetComponent<engine::Label>();
    if (!image || !label) return;
    const engine::Color shown = Over(image->Tint, Beneath);
    const float alpha = label->Tint.a;
    // A tie goes to Light. The label's own alpha is put back afterwards, so a faded label stays
    // faded.
    engine::Color pick = Contrast(Light, shown) >= Contrast(Dark, shown) ? Light : Dark;
    pick.a = alpha;
    label->Tint = pick;
}

} // namespace quorrel

// Fuzzes the rich-text parser, tag stripping, layout and fitting. The first bytes choose the box
// and font size; the rest is the label's text.
#include "engine/ui/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Every byte as wide as a fixed share of the font size, like a monospaced font. Counting bytes
// rather than characters costs nothing per call: layout measures every prefix it tries, and a
// measurer that walked the text made long inputs slow to fuzz.
class FixedMeasurer : public engine::TextMeasurer {
public:
    float Width(std::string_view utf8, float px, bool bold) const override {
        return static_cast<float>(utf8.size()) * px * (bold ? 0.65f : 0.6f);
    }
    float LineHeight(float px) const override { return px * 1.2f; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    engine::TextBox box;
    box.Width = 1.0f + data[0] * 8.0f;
    box.Height = 1.0f + data[1] * 8.0f;
    box.Wrap = data[2] & 1;
    box.AlignH = static_cast<engine::TextAlignH>((data[2] >> 1) % 3);
    box.AlignV = static_cast<engine::TextAlignV>((data[2] >> 3) % 3);
    float px = 4.0f + data[3];
    std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    FixedMeasurer m;
    auto runs = engine::ParseRichText(text);
    (void)engine::StripTags(text);
    auto layout = engine::LayoutRichText(runs, m, px, box);
    for (auto& piece : layout.Pieces)
        if (!(piece.Width >= 0) || !(piece.Px > 0)) std::abort(); // NaN or a negative size is a fault
    float fit = engine::FitFontSize(runs, m, box, 8.0f, px + 8.0f);
    if (!(fit >= 8.0f && fit <= px + 8.0f)) std::abort();
    return 0;
}

// A rich-text label: the text as set (tags included), its colour, alignment and font size, with
// automatic sizing between a minimum and a maximum so the text fits its rectangle.
#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Graphic {
public:
    Label() { Tint = Color{0, 0, 0, 1}; }
    std::string Text;
    float FontSize = 64;      // pixels; the maximum when AutoSize is on
    bool AutoSize = false;
    float MinFontSize = 18;
    bool Bold = false;
    bool WordWrap = true;
    HAlign AlignH = HAlign::Center;
    VAlign AlignV = VAlign::Middle;
};

} // namespace engine

// A rich-text label: the text as set (tags included), its colour, alignment and font size, with
// automatic sizing between a minimum and a maximum so the text fits its rectangle.
#pragma once
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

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
    // Texts it is known to show next (a tile's next number), in the same look: the renderer makes
    // them ahead in frames with time to spare, so the frame that changes the text only draws it.
    std::vector<std::string> Upcoming;
};

} // namespace engine

// Keeps a label readable on a button whose colour changes at run time (the mode menu's play
// button turns purple, orange, blue or red): before each frame is drawn it picks the light or
// the dark text colour, whichever contrasts more with the button's colour as it shows over what
// lies beneath it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace quorrel {

class ContrastText : public engine::Component, public engine::LayoutElement {
public:
    engine::Ref<engine::Image> Backdrop;      // the button's image
    engine::Color Beneath{0, 0, 0, 1};        // what a translucent button shows through
    engine::Color Light{1, 1, 1, 1};
    engine::Color Dark{0, 0, 0, 1};

    void ApplyLayout() override;

    // Relative luminance (0 black .. 1 white) of an opaque colour.
    static float Luminance(engine::Color c);
    // The contrast ratio of two opaque colours, 1 to 21.
    static float Contrast(engine::Color a, engine::Color b);
    // `top` drawn with its alpha over the opaque `under`.
    static engine::Color Over(engine::Color top, engine::Color under);
};

} // namespace quorrel

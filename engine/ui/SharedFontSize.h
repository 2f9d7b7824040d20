// Labels of one row, drawn at one size: each fits its own box (automatic size between its minimum
// and the maximum the scene gave it), and all of them take the smallest of those sizes, so a row
// of captions or button texts never mixes sizes whichever of them is longest. Runs in the layout
// pass with the text measurer the backend registered (TextMetrics); without one it leaves the
// labels as they are. A row's texts and boxes are fitted again only when one of them changes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace engine {

class TextMeasurer;

// The measurer of the fonts the frames are drawn with, registered by the backend that draws them.
class TextMetrics {
public:
    static const TextMeasurer* Get() { return measurer; }
    static void Set(const TextMeasurer* m) { measurer = m; }

private:
    inline static const TextMeasurer* measurer = nullptr;
};

class SharedFontSize : public Component, public LayoutElement {
public:
    // Adds a label to the row; its FontSize now is the largest it may be drawn at.
    void Add(Label* label);
    void ApplyLayout() override;

    // The size the row was last given (0 before the first fitting).
    float Size() const { return size; }

private:
    struct Member {
        Ref<Label> Which;
        float Largest = 0;
    };
    std::vector<Member> members;
    std::string fittedFor;
    float size = 0;
};

} // namespace engine

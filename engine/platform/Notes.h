// Short notes to the player over whatever screen is shown ("Picture saved and text copied",
// "Could not open the link"): the engine draws the newest one above the scene for a couple of
// seconds and then fades it out. A note is no scene object, so no hit test, tap or dump of the
// scene ever meets it. Every note is also written to the log.
#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

struct NoteRecord {
    std::string Text; // line feeds split it into lines
    double Time = 0;  // game seconds when it was shown
    bool Dismissed = false;
};

class Notes {
public:
    // Shows `text` now, in place of any note still on screen, and logs it.
    static void Show(const std::string& text);

    // Takes the note on screen away at once: a picture of the screen about to be shared must
    // not carry the note about the last one.
    static void Dismiss();

    // The note on screen now, if any, and how opaque it is (1 while held, down to 0 as it fades).
    static const NoteRecord* Current();
    static float Opacity();
    // Where the note is drawn, in screen pixels (origin bottom left): a card across the top of
    // the safe area, clear of its edges.
    static Rect Area();

    // Every note shown since the start (or the last reset), oldest first.
    static const std::vector<NoteRecord>& Record() { return S().shown; }
    static void Reset() { S().shown.clear(); }

    static constexpr double HoldSeconds = 2.5;
    static constexpr double FadeSeconds = 0.5;
    // The card and its ink: an opaque light card stands out from the game's dark screens, and
    // its dark ink reads at well over 4.5:1 whatever lies beneath.
    static constexpr Color Card = Color::FromBytes(236, 240, 248);
    static constexpr Color Ink = Color::FromBytes(16, 20, 30);

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        std::vector<NoteRecord> shown;
    };
    static State& S();
};

} // namespace engine

// The note to the player, listed as the last items of the frame so it lies over everything and
// changes (appears, fades, goes) redraw only its own card.
#include "engine/backends/draw/SceneRenderer.h"

#include "engine/platform/Notes.h"
#include "engine/core/Screen.h"

namespace engine::draw {

void SceneRenderer::ListNote() {
    const NoteRecord* note = Notes::Current();
    if (!note) return;
    const float opacity = Notes::Opacity();
    const float dp = Screen::Dpi() / 160.0f;
    const Rect area = Notes::Area();

    noteCard.Tint = Notes::Card;
    noteCard.Tint.a *= opacity;
    noteCard.CornerRadius = 20 * dp;
    ListImage(noteCard, Affine::Translate({area.x, area.y}), {0, 0, area.w, area.h});

    const float padX = 20 * dp, padY = 10 * dp;
    noteText.Text = note->Text;
    noteText.Tint = Notes::Ink;
    noteText.Tint.a *= opacity;
    noteText.FontSize = 20 * dp;
    noteText.MinFontSize = 11 * dp;
    noteText.AutoSize = true;
    noteText.Bold = true;
    noteText.WordWrap = true;
    ListLabel(noteText, Affine::Translate({area.x + padX, area.y + padY}), {0, 0, area.w - 2 * padX, area.h - 2 * padY});
}

} // namespace engine::draw

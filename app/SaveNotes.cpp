#include "app/SaveNotes.h"

#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "history/GameHistory.h"

namespace quorrel {

namespace {
bool toldNotSaving = false;
bool toldFailed = false;
} // namespace

void SaveNotes::Poll() {
    using engine::Preferences;
    if (!toldNotSaving && !Preferences::NotSaving().empty()) {
        toldNotSaving = true;
        toldFailed = true; // a run that saves nothing is told so once, not again at each game
        const bool otherCopy = Preferences::NotSaving().find("another copy") != std::string::npos;
        engine::Notes::Show(otherCopy ? NotSaving : CannotRead);
        return;
    }
    if (!toldFailed && (Preferences::SaveFailed() || GameHistory::Unsaved() > 0)) {
        toldFailed = true;
        engine::Notes::Show(SaveFailed);
    }
}

void SaveNotes::Reset() {
    toldNotSaving = false;
    toldFailed = false;
}

} // namespace quorrel

#include "app/SaveNotes.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Preferences.h"
#include "history/GameHistory.h"

namespace quorrel {

namespace {
// What this run has told the player.
struct Told {
    bool NotSaving = false;
    bool Failed = false;
};
Told& T() { return engine::Runtime::Current().Get<Told>(); }
} // namespace

void SaveNotes::Poll() {
    using engine::Preferences;
    Told& told = T();
    if (!told.NotSaving && !Preferences::NotSaving().empty()) {
        told.NotSaving = true;
        told.Failed = true; // a run that saves nothing is told so once, not again at each game
        const bool otherCopy = Preferences::NotSaving().find("another copy") != std::string::npos;
        engine::Notes::Show(otherCopy ? NotSaving : CannotRead);
        return;
    }
    if (!told.Failed && (Preferences::SaveFailed() || GameHistory::Unsaved() > 0)) {
        told.Failed = true;
        engine::Notes::Show(SaveFailed);
    }
}

void SaveNotes::Reset() { T() = Told{}; }

} // namespace quorrel

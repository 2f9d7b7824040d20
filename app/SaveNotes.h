// Tells the player, once a run, on the screen, when what they play is not being kept: a save
// that failed (a full disk, an I/O or a permission error; the games and records wait in memory
// and are written when the disk allows), or a run that saves nothing at all (another copy of the
// game holds the data folder, or its files may not be read).
#pragma once

namespace quorrel {

struct SaveNotes {
    // Once a frame, on the main thread.
    static void Poll();
    // A new run (tests): the player may be told again.
    static void Reset();

    static constexpr const char* SaveFailed = "Saving failed\nYour games wait until it works";
    static constexpr const char* NotSaving = "This copy cannot save\nAnother one is running";
    static constexpr const char* CannotRead = "Saved records unreadable\nThis run saves nothing";
};

} // namespace quorrel

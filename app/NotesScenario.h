// What the dump shows of the notes to the player (engine/platform/Notes).
#pragma once

namespace quorrel {

// Registers platform.notes: every note shown, with its text and time.
void RegisterNotesScenario();

} // namespace quorrel

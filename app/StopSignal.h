// Ctrl-C (SIGINT) and SIGTERM in headless runs. The handler only notes the signal; the headless
// loops look at it between frames, so the frame under way ends, the run saves what a clean quit
// saves and exits with 128 + the signal (130, 143). A second signal is not caught: it ends the
// process at once, for a run that is stuck. The window needs none of this: SDL turns both
// signals into a window close, which quits the game.
#pragma once

namespace quorrel::StopSignal {

// From now on SIGINT and SIGTERM are noted instead of ending the process.
void Install();
// The signal noted, or 0.
int Received();
// The exit status for the noted signal (128 + its number), 0 when none came.
int ExitStatus();
// Tests: notes `signal` as if it had come, or forgets it (0).
void SetForTests(int signal);

} // namespace quorrel::StopSignal

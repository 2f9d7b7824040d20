// Writing the preferences file, off the frame: a save hands the whole set of entries to a writer
// thread, which replaces the file as one atomic step (temporary file "preferences.txt.tmp-PID",
// fsync, rename over the file, fsync of the folder). A set still waiting when a newer one comes is
// replaced by it, so the file always gets the newest set and never goes back to an older one.
// Builds without threads (QUORREL_NO_THREADS, or a browser build without them) write at once.
#pragma once
#include "engine/platform/Preferences.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine::prefs {

using Entries = std::map<std::string, Preferences::Value>;

// One whole write of `data` as folder/preferences.txt; false (with `error`) when it failed, in
// which case the file is as it was and no temporary file is left.
bool WriteFile(const std::string& folder, const std::string& data, std::string& error);

// True when saves go to the writer thread (false: they are written before Save returns).
bool WriterThreadBuilt();

// Queues the set for writing (or writes it now, without threads). Failures are logged.
void Queue(const std::string& folder, Entries entries);
// Waits until every set queued so far is written or has failed; true when the newest was written
// (or nothing was ever queued).
bool Flush();
// The last write failed (a later save, or Flush after one, will say whether it mends).
bool LastFailed();
// Another folder is opened: a failed write into the one before says nothing about it.
void ForgetFailure();
// How long the writer spent on its last write, in milliseconds (the file system's share).
double LastWriteMs();

} // namespace engine::prefs

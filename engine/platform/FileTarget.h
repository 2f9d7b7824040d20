// Where the game may write a file the player or a script named (a screenshot, a dump, the share
// picture): a regular file, which is replaced, or a path where nothing is yet. A device, a FIFO,
// a socket or a folder is never written over or into.
#pragma once
#include <string>

namespace engine {

// Empty when `path` may be written; otherwise why not, as a clause for an error line
// ("\"/dev/null\" is a device, not a file").
std::string RefusedFileTarget(const std::string& path);

// Writes `data` as the whole of `path`: into a temporary file beside it, flushed, then renamed
// over it, so a reader (or a failure half-way) never sees half a file and an earlier file at the
// path stays as it was until the new one is whole. False with `error` (no temporary file left).
bool WriteWhole(const std::string& path, const std::string& data, std::string& error);

} // namespace engine

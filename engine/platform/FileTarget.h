// Where the game may write a file the player or a script named (a screenshot, a dump, the share
// picture): a regular file, which is replaced, or a path where nothing is yet. A device, a FIFO,
// a socket or a folder is never written over or into.
#pragma once
#include <string>

namespace engine {

// Empty when `path` may be written; otherwise why not, as a clause for an error line
// ("\"/dev/null\" is a device, not a file").
std::string RefusedFileTarget(const std::string& path);

} // namespace engine

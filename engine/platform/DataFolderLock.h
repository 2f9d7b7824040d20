// One copy of the game at a time on a data folder. Two copies that both saved would each write
// the records and counters they loaded, and the one that saved last would undo the other's better
// record; so the first copy holds a lock on the folder for as long as it runs, and a second one
// learns that it may not save. The lock is the system's (flock on the folder itself), so a copy
// that is killed lets go of it at once and no file is left behind.
#pragma once
#include <string>

namespace engine {

class DataFolderLock {
public:
    // Takes the lock on `folder` for this process (letting go of one held on another folder).
    // False, with `why` as a clause for a message, when another process holds it. A folder that
    // cannot be locked at all (missing, a file system without locks) is no other copy: true.
    static bool Acquire(const std::string& folder, std::string& why);
    static void Release();
};

} // namespace engine

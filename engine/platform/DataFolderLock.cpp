/*
 * Keeps an exclusive flock on one folder through a descriptor held for the whole process, and
 * gives it up by closing that descriptor; browser builds take no lock and report success.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

namespace engine {

namespace {
int held = -1;
std::string heldFolder;
} // namespace

bool DataFolderLock::Acquire(const std::string& folder, std::string& why) {
#ifdef __EMSCRIPTEN__
    // One page owns its storage; a second tab is the browser's affair.
    (void)folder;
    (void)why;
    return true;
#else
    if (held >= 0 && heldFolder == folder) return true;
    // Let go before the new open: flock belongs to the open descriptor, so the same folder spelled
    // differently would otherwise look busy to its own holder.
    Release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (!busy) return true;
        why = "another copy of the game is using the data folder " + folder;
        return false;
    }
    held = fd;
    heldFolder = folder;
    return true;
#endif
}

void DataFolderLock::Release() {
    if (held >= 0) ::close(held);
    held = -1;
    heldFolder.clear();
}

} // namespace engine

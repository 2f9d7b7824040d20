/*
 * Tells whether a path may be written, and replaces a file's contents in one step. WriteWhole does
 * not call RefusedFileTarget, so that check is left to its callers. Both report system errors as
 * text.
 */
#include "engine/platform/FileTarget.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {

std::string RefusedFileTarget(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code the query does not throw; a missing path also sets it, so the type
    // decides, not the code.
    std::error_code ec;
    // Followed through links: a link to a device is a device for whoever writes through it.
    const fs::file_status st = fs::status(path, ec);
    const char* what = nullptr;
    switch (st.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular: return {};
    case fs::file_type::directory: what = "a folder"; break;
    case fs::file_type::block:
    case fs::file_type::character: what = "a device"; break;
    case fs::file_type::fifo: what = "a FIFO"; break;
    case fs::file_type::socket: what = "a socket"; break;
    case fs::file_type::none:
        // The status could not be read (a folder on the way that cannot be searched, a loop of links).
        return "\"" + path + "\" cannot be looked at (" + ec.message() + ")";
    default: what = "not a regular file"; break;
    }
    return "\"" + path + "\" is " + what + ", not a file";
}

bool WriteWhole(const std::string& path, const std::string& data, std::string& error) {
    // Beside the target, so the rename stays within one file system; the process id keeps two
    // processes off the same temporary file.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    int failure = 0;
    // A write may take only part: if 4 of 10 bytes go out, the next starts at 4. An interrupted
    // one is tried again.
    for (std::size_t done = 0; done < data.size() && failure == 0;) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno != EINTR) failure = errno;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so a crash cannot leave the new name on unwritten data. The first
    // failure is the one reported.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(tmp.c_str());
        error = std::error_code(failure, std::generic_category()).message();
        return false;
    }
    return true;
}

} // namespace engine

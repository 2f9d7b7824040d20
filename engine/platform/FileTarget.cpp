#include "engine/platform/FileTarget.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string RefusedFileTarget(const std::string& path) {
    namespace fs = std::filesystem;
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

} // namespace engine

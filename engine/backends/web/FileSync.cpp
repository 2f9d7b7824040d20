#include "engine/backends/web/FileSync.h"

#include "engine/backends/web/JsBridge.h"

#include <sys/stat.h>

#include <filesystem>

namespace engine::web {

// Names, sizes, change times and file numbers of the folder's files: a save writes a new file
// and renames it over the old one, which changes at least the number.
std::string FileSync::Signature() const {
    std::string out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0) continue;
        out += it->path().string();
        out += ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_ino) + ':' +
               std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ';';
    }
    return out;
}

bool FileSync::Check() {
    const bool due = pending;
    pending = false;
    // Walking the folder is a call into the page for every file and its details: it is done
    // every few checks, not after every frame (a save is stored within a fraction of a second;
    // hidden or closed, the page stores at once).
    if (due) quorrel_js_sync_files();
    if (looked && ++sinceLook < LookEvery) return due;
    sinceLook = 0;
    std::string now = Signature();
    if (!looked || now != last) {
        pending = looked; // the first look is what was loaded, which is what is stored
        looked = true;
        last = std::move(now);
    }
    return due;
}

void FileSync::SyncNow() {
    last = Signature();
    looked = true;
    pending = false;
    quorrel_js_sync_files();
}

} // namespace engine::web

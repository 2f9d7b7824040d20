// Writing the saved files back to the browser's storage. The data folder is IndexedDB mounted
// into the file system (IDBFS): files are written whole as on the desktop, and this notices,
// once a frame, that one of them changed (a save replaced it) and has the page sync the folder.
// The page also syncs when it is hidden or closed, so nothing that was saved is lost.
#pragma once
#include <string>

namespace engine::web {

class FileSync {
public:
    explicit FileSync(std::string folder) : folder(std::move(folder)) {}
    // True (and the sync started) when a file of the folder changed since the last look.
    bool Check();
    // Syncs now, changed or not.
    void SyncNow();

private:
    std::string Signature() const;
    std::string folder;
    std::string last;
    bool looked = false;
};

} // namespace engine::web

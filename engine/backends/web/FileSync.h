// Writing the saved files back to the browser's storage. The data folder is IndexedDB mounted
// into the file system (IDBFS): files are written whole as on the desktop, and this notices,
// once a frame, that one of them changed (a save replaced it) and has the page sync the folder
// in the frame after (the frame that saved has done its share: the play screen's first frame
// saves and draws the whole screen). The page also syncs at once when it is hidden or closed,
// so nothing that was saved is lost.
#pragma once
#include <string>

namespace engine::web {

class FileSync {
public:
    explicit FileSync(std::string folder) : folder(std::move(folder)) {}
    // After a frame: starts the sync of a change noticed after the last frame, and looks for a
    // new one. True when a sync was started.
    bool Check();
    // Syncs now, changed or not.
    void SyncNow();

private:
    std::string Signature() const;
    std::string folder;
    std::string last;
    bool looked = false;
    bool pending = false; // a change noticed, synced after the next frame
};

} // namespace engine::web

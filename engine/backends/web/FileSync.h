// Writing the saved files back to the browser's storage. The data folder is IndexedDB mounted
// into the file system (IDBFS): files are written whole as on the desktop, and this notices,
// within a few light frames, that one of them changed (a save replaced it) and has the page sync the folder
// in the frame after (the frame that saved has done its share: the play screen's first frame
// saves and draws the whole screen). The page also syncs at once when it is hidden or closed,
// so nothing that was saved is lost.
#pragma once
#include <string>

namespace engine::web {

class FileSync {
public:
    explicit FileSync(std::string folder) : folder(std::move(folder)) {}
    // After a light frame: starts the sync of a change noticed at the last check, and (every
    // LookEvery checks) looks for a new one. True when a sync was started.
    bool Check();
    // Syncs now, changed or not.
    void SyncNow();

private:
    std::string Signature() const;
    std::string folder;
    std::string last;
    bool looked = false;
    bool pending = false; // a change noticed, synced after the next frame
    int sinceLook = 0;    // checks since the folder was last looked at
    static constexpr int LookEvery = 15;
};

} // namespace engine::web

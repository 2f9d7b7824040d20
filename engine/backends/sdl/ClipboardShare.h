// The share sheet's stand-in on the desktop: the subject and text go to the clipboard, a log line
// names the image and a note on screen tells the player where it is, so they can paste the text
// and attach the file by hand.
#pragma once
#include "engine/platform/Services.h"

namespace engine::sdl {

class ClipboardShare : public ShareBackend {
public:
    void Share(const ShareRequest& request) override;
    // What goes to the clipboard for a request.
    static std::string ClipboardText(const ShareRequest& request);
    // The note the player sees: what was done, and the folder that holds the picture.
    static std::string NoteText(const ShareRequest& request, bool copied);
};

} // namespace engine::sdl

// The share sheet's stand-in on the desktop: the subject and text go to the clipboard and a log
// line names the image, so the player can paste the text and attach the file by hand.
#pragma once
#include "engine/platform/Services.h"

namespace engine::sdl {

class ClipboardShare : public ShareBackend {
public:
    void Share(const ShareRequest& request) override;
    // What goes to the clipboard for a request.
    static std::string ClipboardText(const ShareRequest& request);
};

} // namespace engine::sdl

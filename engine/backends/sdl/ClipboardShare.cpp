// The desktop's share stand-in: clipboard, a log line and a note on screen.
#include "engine/backends/sdl/ClipboardShare.h"

#include "engine/core/Log.h"
#include "engine/platform/Notes.h"

#include <filesystem>

#include <SDL.h>

namespace engine::sdl {

std::string ClipboardShare::ClipboardText(const ShareRequest& request) {
    // The link on a line of its own, so it stays one whole address wherever it is pasted.
    std::string out;
    for (const std::string* part : {&request.Subject, &request.Text, &request.Url})
        if (!part->empty()) out += (out.empty() ? "" : "\n") + *part;
    return out;
}

void ClipboardShare::Share(const ShareRequest& request) {
    const bool copied = SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(ClipboardText(request).c_str()) == 0;
    Log::Info("Share: image \"" + request.File + "\"" + (request.Mime.empty() ? "" : " (" + request.Mime + ")") +
              (copied ? "; subject and text copied to the clipboard" : "; no clipboard to copy the text to"));
    Notes::Show(NoteText(request, copied));
}

std::string ClipboardShare::NoteText(const ShareRequest& request, bool copied) {
    // The player attaches the picture by hand: the note says where it is.
    const std::string folder = std::filesystem::path(request.File).parent_path().string();
    return std::string(copied ? "Picture saved and text copied" : "Picture saved; the text could not be copied") +
           "\n" + (folder.empty() ? request.File : folder);
}

} // namespace engine::sdl

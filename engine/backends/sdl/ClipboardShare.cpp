// The desktop's share stand-in: clipboard and a log line.
#include "engine/backends/sdl/ClipboardShare.h"

#include "engine/platform/Log.h"

#include <SDL.h>

namespace engine::sdl {

std::string ClipboardShare::ClipboardText(const ShareRequest& request) {
    if (request.Subject.empty()) return request.Text;
    if (request.Text.empty()) return request.Subject;
    return request.Subject + "\n" + request.Text;
}

void ClipboardShare::Share(const ShareRequest& request) {
    const bool copied = SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(ClipboardText(request).c_str()) == 0;
    Log::Info("Share: image \"" + request.File + "\"" + (request.Mime.empty() ? "" : " (" + request.Mime + ")") +
              (copied ? "; subject and text copied to the clipboard" : "; no clipboard to copy the text to"));
}

} // namespace engine::sdl

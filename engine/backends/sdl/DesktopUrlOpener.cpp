// Web addresses go to the desktop's browser through SDL.
#include "engine/backends/sdl/DesktopUrlOpener.h"

#include <SDL.h>

namespace engine::sdl {

bool DesktopUrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace engine::sdl

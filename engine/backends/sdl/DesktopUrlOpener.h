// Opens a web address in the desktop's browser.
#pragma once
#include "engine/platform/Services.h"

namespace engine::sdl {

class DesktopUrlOpener : public UrlBackend {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine::sdl

// The phone's other services in a browser: vibration (navigator.vibrate where it exists),
// opening links (window.open, web addresses only) and sharing (the Web Share API with the
// picture where the browser takes files; else the picture is downloaded and the text copied to
// the clipboard, with a note on screen).
#pragma once
#include "engine/platform/Services.h"

namespace engine::web {

class WebVibration : public VibrationBackend {
public:
    bool HasVibrator() override;
    void Vibrate(long ms) override;
    void Pattern(const std::vector<long>& pattern, int repeat) override;
    void Cancel() override;
};

class WebUrlOpener : public UrlBackend {
public:
    bool Open(const std::string& url) override;
};

class WebShare : public ShareBackend {
public:
    void Share(const ShareRequest& request) override;
};

} // namespace engine::web

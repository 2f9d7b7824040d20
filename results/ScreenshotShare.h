// The capture routine both share buttons run: at the end of the frame the whole screen is saved
// as "shared img.png" in the app's temporary cache folder (24-bit RGB, replacing the last one)
// and handed with its subject and text to the share sheet.
#pragma once
#include <string>

#include "engine/core/Routine.h"

namespace quorrel {

struct ScreenshotShare {
    static constexpr const char* FileName = "shared img.png";

    // The temporary cache folder joined with FileName.
    static std::string FilePath();

    // Waits for the end of the frame, asks for the capture and returns. The pixels are encoded
    // off the frame; once the file is written the share request goes out, even if the screen has
    // been left by then. A file that cannot be written is logged and shares nothing.
    // `url`, when given, goes with the text as the share's address.
    static engine::Routine CaptureAndShare(std::string subject, std::string text, std::string url = {});
};

} // namespace quorrel

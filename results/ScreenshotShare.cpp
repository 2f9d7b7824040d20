// Capture first, share after: the share sheet only ever sees a file that was written whole.
#include "results/ScreenshotShare.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Services.h"

namespace quorrel {

std::string ScreenshotShare::FilePath() {
    return (std::filesystem::path(engine::App::TemporaryCachePath()) / FileName).string();
}

engine::Routine ScreenshotShare::CaptureAndShare(std::string subject, std::string text, std::string url) {
    // The frame about to be captured is drawn without the note about an earlier share.
    engine::Notes::Dismiss();
    co_await engine::EndOfFrame{};
    std::string path = FilePath();
    // The callback owns copies of everything it needs: the routine (and its screen) may be gone
    // by the time the encoder has finished.
    engine::Capture::RequestPng(path, [path, subject = std::move(subject), text = std::move(text),
                                       url = std::move(url)](
                                          bool ok, const std::string& error) {
        if (!ok) {
            engine::Log::Error("The screenshot could not be saved, nothing is shared: " + error);
            return;
        }
        engine::ShareRequest request;
        request.File = path;
        request.Mime = ""; // none passed: the share sheet decides
        request.Subject = subject;
        request.Text = text;
        request.Url = url;
        engine::Services::Share(request);
    });
}

} // namespace quorrel

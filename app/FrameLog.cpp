// Writing the frame timings out at the end of a run.
#include "app/FrameLog.h"

#include "engine/platform/FileTarget.h"

#include <sstream>

namespace quorrel {

// Closes the frame that Begin opened, so Begin must have run first. Once MaxFrames entries are
// held, later frames are dropped.
void FrameLog::End() {
    if (!Enabled() || frames.size() >= MaxFrames) return;
    const auto now = std::chrono::system_clock::now();
    using std::chrono::microseconds;
    frames.push_back({std::chrono::duration_cast<microseconds>(started.time_since_epoch()).count(),
                      static_cast<std::int32_t>(std::chrono::duration_cast<microseconds>(now - started).count())});
}

bool FrameLog::Write() const {
    if (!Enabled()) return true;
    std::ostringstream out;
    for (std::size_t i = 0; i < frames.size(); ++i)
        out << i << ' ' << frames[i].StartUs << ' ' << frames[i].WorkUs << '\n';
    // Written whole or not at all, and never into a FIFO or a device put there since the start.
    std::string error;
    return engine::RefusedFileTarget(path).empty() && engine::WriteWhole(path, out.str(), error);
}

} // namespace quorrel

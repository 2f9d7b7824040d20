// Writing the frame timings out at the end of a run.
#include "app/FrameLog.h"

#include <fstream>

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

// Counts as success with logging off. A file that could not be opened also ends in the final
// stream test.
bool FrameLog::Write() const {
    if (!Enabled()) return true;
    std::ofstream out(path, std::ios::trunc);
    for (std::size_t i = 0; i < frames.size(); ++i)
        out << i << ' ' << frames[i].StartUs << ' ' << frames[i].WorkUs << '\n';
    out.flush();
    return static_cast<bool>(out);
}

} // namespace quorrel

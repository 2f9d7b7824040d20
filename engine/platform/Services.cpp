// Every service call is recorded first, then handed to the backend if one is plugged in.
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/platform/Notes.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
template <class T>
void Keep(std::deque<T>& kept, std::int64_t& count, T entry) {
    kept.push_back(std::move(entry));
    if (kept.size() > Services::RecordLimit) kept.pop_front();
    ++count;
}
} // namespace

void Services::PlaySound(const SoundClip& clip, float volume) {
    Keep(record.Sounds, record.SoundCount, {clip.Name, Time::Now()});
    if (audio) audio->Play(clip, volume);
}

bool Services::HasVibrator() { return vibration && vibration->HasVibrator(); }

void Services::Vibrate(long ms) {
    VibrationRecord r;
    r.Ms = ms;
    r.Time = Time::Now();
    Keep(record.Vibrations, record.VibrationCount, r);
    if (vibration) vibration->Vibrate(ms);
}

void Services::VibratePattern(const std::vector<long>& pattern, int repeat) {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Pattern;
    r.Pattern = pattern;
    r.Repeat = repeat;
    r.Time = Time::Now();
    Keep(record.Vibrations, record.VibrationCount, r);
    if (vibration) vibration->Pattern(pattern, repeat);
}

void Services::CancelVibration() {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Cancel;
    r.Time = Time::Now();
    Keep(record.Vibrations, record.VibrationCount, r);
    if (vibration) vibration->Cancel();
}

void Services::Share(const ShareRequest& request) {
    Keep(record.Shares, record.ShareCount, {request, Time::Now()});
    if (share) share->Share(request);
}

void Services::OpenUrl(const std::string& u) {
    Keep(record.Urls, record.UrlCount, {u, Time::Now()});
    if (url && !url->Open(u)) {
        Log::Error("Could not open " + u);
        Notes::Show("Could not open the link");
    }
}

} // namespace engine

// Every service call is recorded first, then handed to the backend if one is plugged in.
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Notes.h"
#include "engine/core/Time.h"

namespace engine {

Services::State& Services::S() { return Runtime::Current().Get<State>(); }

namespace {
// Appends first and trims after: the 513th call drops the oldest entry, leaving 512 kept and a
// count of 513.
template <class T>
void Keep(std::deque<T>& kept, std::int64_t& count, T entry) {
    kept.push_back(std::move(entry));
    if (kept.size() > Services::RecordLimit) kept.pop_front();
    ++count;
}
} // namespace

void Services::PlaySound(const SoundClip& clip, float volume) {
    Keep(S().record.Sounds, S().record.SoundCount, {clip.Name, Time::Now()});
    // The state holds a plain pointer and never deletes it, so a backend has to be unset before it
    // is destroyed. The volume goes to the backend only, not into the record.
    if (S().audio) S().audio->Play(clip, volume);
}

// Without a backend the answer is no; the question itself is not recorded.
bool Services::HasVibrator() { return S().vibration && S().vibration->HasVibrator(); }

void Services::Vibrate(long ms) {
    // What keeps its default, Kind::Once.
    VibrationRecord r;
    r.Ms = ms;
    r.Time = Time::Now();
    Keep(S().record.Vibrations, S().record.VibrationCount, r);
    if (S().vibration) S().vibration->Vibrate(ms);
}

void Services::VibratePattern(const std::vector<long>& pattern, int repeat) {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Pattern;
    r.Pattern = pattern;
    r.Repeat = repeat;
    r.Time = Time::Now();
    Keep(S().record.Vibrations, S().record.VibrationCount, r);
    if (S().vibration) S().vibration->Pattern(pattern, repeat);
}

// Recorded even when nothing is vibrating, since the call is what counts.
void Services::CancelVibration() {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Cancel;
    r.Time = Time::Now();
    Keep(S().record.Vibrations, S().record.VibrationCount, r);
    if (S().vibration) S().vibration->Cancel();
}

void Services::Share(const ShareRequest& request) {
    Keep(S().record.Shares, S().record.ShareCount, {request, Time::Now()});
    if (S().share) S().share->Share(request);
}

void Services::OpenUrl(const std::string& u) {
    Keep(S().record.Urls, S().record.UrlCount, {u, Time::Now()});
    // Without a backend the call is recorded and no error is shown. A refused address is logged in
    // full, while the note leaves it out.
    if (S().url && !S().url->Open(u)) {
        Log::Error("Could not open " + u);
        Notes::Show("Could not open the link");
    }
}

} // namespace engine

// Every service call is recorded first, then handed to the backend if one is plugged in.
#include "engine/platform/Services.h"

#include "engine/platform/Log.h"
#include "engine/platform/Notes.h"
#include "engine/platform/Time.h"

namespace engine {

void Services::PlaySound(const SoundClip& clip, float volume) {
    // The volume is not kept in the record, only the clip's name and the game time.
    record.Sounds.push_back({clip.Name, Time::Now()});
    if (audio) audio->Play(clip, volume);
}

// A pure query, so it leaves no record; without a backend the answer is false.
bool Services::HasVibrator() { return vibration && vibration->HasVibrator(); }

void Services::Vibrate(long ms) {
    // What keeps its default, Once, and Repeat stays -1.
    VibrationRecord r;
    r.Ms = ms;
    r.Time = Time::Now();
    record.Vibrations.push_back(r);
    if (vibration) vibration->Vibrate(ms);
}

// Ms stays 0 in a pattern's record; the durations are in Pattern.
void Services::VibratePattern(const std::vector<long>& pattern, int repeat) {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Pattern;
    r.Pattern = pattern;
    r.Repeat = repeat;
    r.Time = Time::Now();
    record.Vibrations.push_back(r);
    if (vibration) vibration->Pattern(pattern, repeat);
}

void Services::CancelVibration() {
    VibrationRecord r;
    r.What = VibrationRecord::Kind::Cancel;
    r.Time = Time::Now();
    record.Vibrations.push_back(r);
    if (vibration) vibration->Cancel();
}

void Services::Share(const ShareRequest& request) {
    record.Shares.push_back({request, Time::Now()});
    if (share) share->Share(request);
}

// The parameter is `u` because `url` is the backend. Without a backend the call is only recorded;
// the log line and the note appear only when a backend reports failure.
void Services::OpenUrl(const std::string& u) {
    record.Urls.push_back({u, Time::Now()});
    if (url && !url->Open(u)) {
        Log::Error("Could not open " + u);
        Notes::Show("Could not open the link");
    }
}

} // namespace engine

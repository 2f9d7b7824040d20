// The platform services the game calls (sound, vibration, share sheet, opening a URL) and a record
// of the recent calls, so tests and the scenario runner can read what happened. Backends (a window
// with sound, or nothing at all when headless) plug in behind the record.
//
// The record keeps the last RecordLimit calls of each kind (what a dump or a test reads back) and
// the count of all of them, so a process that plays for hours holds no more than a few moments.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string Name; // the field the scene gave it to, e.g. "RightClickSFX"
    int Cue = -1;     // which synthesised cue it plays
};

struct SoundRecord { std::string Clip; double Time; };
struct VibrationRecord {
    enum class Kind { Once, Pattern, Cancel } What = Kind::Once;
    long Ms = 0;
    std::vector<long> Pattern;
    int Repeat = -1;
    double Time = 0;
};
// Url: the address the share leads to (a challenge's link), sent beside the text, or empty.
struct ShareRequest {
    std::string File, Mime, Subject, Text;
    std::string Url = {};
};
struct ShareRecord { ShareRequest Request; double Time; };
struct UrlRecord { std::string Url; double Time; };

struct PlatformRecord {
    std::deque<SoundRecord> Sounds;
    std::deque<VibrationRecord> Vibrations;
    std::deque<ShareRecord> Shares;
    std::deque<UrlRecord> Urls;
    // Every call of each kind since the record was cleared, the ones no longer kept included.
    std::int64_t SoundCount = 0, VibrationCount = 0, ShareCount = 0, UrlCount = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const SoundClip& clip, float volume) = 0;
};

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate(long ms) = 0;
    virtual void Pattern(const std::vector<long>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

class ShareBackend {
public:
    virtual ~ShareBackend() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

class UrlBackend {
public:
    virtual ~UrlBackend() = default;
    virtual bool Open(const std::string& url) = 0;
};

class Services {
public:
    static void PlaySound(const SoundClip& clip, float volume = 1.0f);
    static bool HasVibrator();
    static void Vibrate(long ms);
    static void VibratePattern(const std::vector<long>& pattern, int repeat);
    static void CancelVibration();
    static void Share(const ShareRequest& request);
    static void OpenUrl(const std::string& url);

    static constexpr std::size_t RecordLimit = 512; // calls kept of each kind

    static const PlatformRecord& Record() { return S().record; }
    static void ClearRecord() { S().record = {}; }

    static void SetAudio(AudioBackend* b) { S().audio = b; }
    static void SetVibration(VibrationBackend* b) { S().vibration = b; }
    static void SetShare(ShareBackend* b) { S().share = b; }
    static void SetUrl(UrlBackend* b) { S().url = b; }

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        PlatformRecord record;
        AudioBackend* audio = nullptr;
        VibrationBackend* vibration = nullptr;
        ShareBackend* share = nullptr;
        UrlBackend* url = nullptr;
    };
    static State& S();
};

} // namespace engine

// Additive synthesis of the cues: each cue is a few notes (partials, pitch glide, envelope)
// mixed into one buffer and scaled to a fixed peak. Every note fades in and out over a few
// milliseconds, so no cue starts or stops with a click.
#include "engine/platform/CueSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Partial {
    double Multiple = 1.0;  // of the note's frequency; need not be whole (bells, wood)
    double Amp = 1.0;
};

struct Note {
    double Start = 0.0;    // seconds
    double Length = 0.1;   // seconds, release included
    double Freq = 440.0;   // Hz at the start
    double EndFreq = 0.0;  // Hz at the end (an exponential glide); 0: steady
    double Amp = 1.0;
    double Attack = 0.004;
    double Release = 0.02;
    double Decay = 0.0;  // time constant of the fall after the attack; 0: held
    std::vector<Partial> Partials = {{1.0, 1.0}};
};

struct Recipe {
    std::vector<Note> Notes;
    double Peak = 0.5;  // of full scale
};

// Note frequencies of the equal-tempered scale, A4 = 440 Hz.
constexpr double C4 = 261.63, Eb4 = 311.13, F4 = 349.23, G4 = 392.00, A4 = 440.00;
constexpr double B3 = 246.94, C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51;
constexpr double G6 = 1567.98, C7 = 2093.00, E7 = 2637.02, G7 = 3135.96, C8 = 4186.01;

const std::vector<Partial> Bright = {{1, 1.0}, {2, 0.3}, {3, 0.12}};
const std::vector<Partial> Mellow = {{1, 1.0}, {2, 0.35}, {3, 0.15}, {4, 0.05}};
const std::vector<Partial> Hollow = {{1, 1.0}, {3, 1.0 / 9}, {5, 1.0 / 25}, {7, 1.0 / 49}};
const std::vector<Partial> Buzz = {{1, 1.0}, {3, 1.0 / 3}, {5, 1.0 / 5}, {7, 1.0 / 7}, {9, 1.0 / 9}};
const std::vector<Partial> Brass = {{1, 1.0}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.2}, {6, 0.16}};

// A bright blip with a slight lift, short enough for fast tapping.
Recipe RightTap() {
    return {{{0.0, 0.10, E6, E6 * 1.06, 1.0, 0.003, 0.03, 0.04, Bright}}, 0.45};
}

// A dull thud under a short low buzz, both sagging in pitch.
Recipe WrongTap() {
    return {{{0.0, 0.20, 150.0, 55.0, 1.0, 0.003, 0.05, 0.07, {{1, 1.0}}},
             {0.0, 0.18, 110.0, 96.0, 0.5, 0.004, 0.05, 0.08, Buzz}},
            0.55};
}

// "Uh-oh": two hollow notes a third apart, falling.
Recipe LensError() {
    return {{{0.00, 0.10, A4, 0.0, 1.0, 0.004, 0.03, 0.0, Hollow},
             {0.11, 0.14, F4, 0.0, 1.0, 0.004, 0.06, 0.0, Hollow}},
            0.5};
}

// A wood-block tick: a short pitch with the inharmonic overtone of struck wood.
Recipe Countdown() {
    return {{{0.0, 0.15, 880.0, 0.0, 1.0, 0.002, 0.04, 0.03, {{1, 1.0}, {2.76, 0.4}, {5.4, 0.1}}}}, 0.5};
}

// A soft rise with a fifth joining in: the board comes into focus.
Recipe FocusMode() {
    return {{{0.00, 0.35, 330.0, 660.0, 1.0, 0.03, 0.12, 0.0, {{1, 1.0}, {2, 0.3}}},
             {0.05, 0.30, 495.0, 990.0, 0.4, 0.03, 0.12, 0.0, {{1, 1.0}}}},
            0.45};
}

// A falling minor arpeggio whose last note sinks a semitone.
Recipe BadEnd() {
    return {{{0.00, 0.30, G4, 0.0, 1.0, 0.006, 0.08, 0.25, Mellow},
             {0.18, 0.30, Eb4, 0.0, 1.0, 0.006, 0.08, 0.25, Mellow},
             {0.36, 0.70, C4, B3, 1.0, 0.006, 0.25, 0.45, Mellow}},
            0.5};
}

// A rising major arpeggio ending on the octave over a soft chord.
Recipe GoodEnd() {
    return {{{0.00, 0.35, C5, 0.0, 1.0, 0.004, 0.08, 0.20, Bright},
             {0.12, 0.35, E5, 0.0, 1.0, 0.004, 0.08, 0.20, Bright},
             {0.24, 0.35, G5, 0.0, 1.0, 0.004, 0.08, 0.20, Bright},
             {0.36, 0.60, C6, 0.0, 1.0, 0.004, 0.25, 0.35, Bright},
             {0.36, 0.60, C5, 0.0, 0.3, 0.010, 0.25, 0.35, Bright},
             {0.36, 0.60, G5, 0.0, 0.3, 0.010, 0.25, 0.35, Bright}},
            0.5};
}

// A brass call (three pick-ups and a held chord) with glitter of high pings over it.
Recipe Highscore() {
    Recipe recipe;
    recipe.Peak = 0.55;
    for (int i = 0; i < 3; ++i) {
        recipe.Notes.push_back({0.11 * i, 0.10, G5, 0.0, 0.8, 0.004, 0.03, 0.0, Brass});
    }
    recipe.Notes.push_back({0.33, 0.80, C6, 0.0, 1.0, 0.006, 0.30, 0.6, Brass});
    recipe.Notes.push_back({0.33, 0.80, E6, 0.0, 0.35, 0.010, 0.30, 0.6, Bright});
    recipe.Notes.push_back({0.33, 0.80, G6, 0.0, 0.30, 0.010, 0.30, 0.6, Bright});
    // A fixed seed: the same glitter on every start.
    const double glitter[] = {C7, E7, G7, C8};
    unsigned state = 7;
    for (int i = 0; i < 12; ++i) {
        state = state * 1103515245u + 12345u;
        const double start = 0.36 + 0.055 * i + ((state >> 8) % 20) / 1000.0;
        recipe.Notes.push_back({start, 0.09, glitter[(state >> 16) % 4], 0.0, 0.22, 0.002, 0.04, 0.025,
                                {{1, 1.0}}});
    }
    return recipe;
}

Recipe RecipeFor(Cue cue) {
    switch (cue) {
    case Cue::RightTap: return RightTap();
    case Cue::WrongTap: return WrongTap();
    case Cue::LensError: return LensError();
    case Cue::Countdown: return Countdown();
    case Cue::FocusMode: return FocusMode();
    case Cue::BadEnd: return BadEnd();
    case Cue::GoodEnd: return GoodEnd();
    case Cue::Highscore: return Highscore();
    }
    throw std::out_of_range("no such cue: " + std::to_string(static_cast<int>(cue)));
}

double Envelope(const Note& note, double t) {
    double level = 1.0;
    if (t < note.Attack) {
        level = 0.5 - 0.5 * std::cos(Pi * t / note.Attack);
    } else if (note.Decay > 0.0) {
        level = std::exp(-(t - note.Attack) / note.Decay);
    }
    const double releaseFrom = note.Length - note.Release;
    if (t > releaseFrom) level *= 0.5 + 0.5 * std::cos(Pi * (t - releaseFrom) / note.Release);
    return level;
}

// Mixes up to `budget` samples of a note in, from sample `i` with the phase reached there;
// returns how many it mixed (fewer once the note is done).
std::size_t AddNote(std::vector<double>& mix, const Note& note, int sampleRate, std::size_t& i, double& phase,
                    std::size_t budget) {
    const auto first = static_cast<std::size_t>(std::lround(note.Start * sampleRate));
    const auto count = static_cast<std::size_t>(note.Length * sampleRate);
    const double nyquistGuard = 0.45 * sampleRate;
    std::size_t done = 0;
    for (; i < count && first + i < mix.size() && done < budget; ++i, ++done) {
        const double t = static_cast<double>(i) / sampleRate;
        const double freq = note.EndFreq > 0.0
                                ? note.Freq * std::pow(note.EndFreq / note.Freq, t / note.Length)
                                : note.Freq;
        double value = 0.0;
        for (const Partial& partial : note.Partials) {
            // Partials above what the rate can carry would fold back as harsh aliases.
            if (partial.Multiple * freq < nyquistGuard) value += partial.Amp * std::sin(partial.Multiple * phase);
        }
        mix[first + i] += note.Amp * Envelope(note, t) * value;
        phase += 2.0 * Pi * freq / sampleRate;
    }
    return done;
}

// Writes at a position rather than appending: GCC 12 warns falsely about appends to a fresh vector.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::size_t& at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutTag(std::vector<std::uint8_t>& out, std::size_t& at, const char* tag) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(tag[i]);
}

}  // namespace

const char* CueName(Cue cue) {
    switch (cue) {
    case Cue::RightTap: return "RightTap";
    case Cue::WrongTap: return "WrongTap";
    case Cue::LensError: return "LensError";
    case Cue::Countdown: return "Countdown";
    case Cue::FocusMode: return "FocusMode";
    case Cue::BadEnd: return "BadEnd";
    case Cue::GoodEnd: return "GoodEnd";
    case Cue::Highscore: return "Highscore";
    }
    return "Unknown";
}

struct CueSynthesis::Work {
    Recipe Cook;
    std::vector<double> Mix;
    std::size_t NoteAt = 0;  // the note being mixed in
    std::size_t SampleAt = 0; // its next sample
    double Phase = 0.0;
};

CueSynthesis::CueSynthesis(Cue cue, int sampleRate) : sampleRate(sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        throw std::out_of_range("sample rate out of range: " + std::to_string(sampleRate));
    }
    work = std::make_unique<Work>();
    work->Cook = RecipeFor(cue);
    double seconds = 0.0;
    for (const Note& note : work->Cook.Notes) seconds = std::max(seconds, note.Start + note.Length);
    work->Mix.assign(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0);
}

CueSynthesis::~CueSynthesis() = default;
CueSynthesis::CueSynthesis(CueSynthesis&&) noexcept = default;
CueSynthesis& CueSynthesis::operator=(CueSynthesis&&) noexcept = default;

bool CueSynthesis::Step(std::size_t samples) {
    if (!work) return true;
    Work& w = *work;
    const std::vector<Note>& notes = w.Cook.Notes;
    std::size_t left = std::max<std::size_t>(samples, 1);
    while (w.NoteAt < notes.size() && left > 0) {
        const std::size_t before = w.SampleAt;
        left -= std::min(left, AddNote(w.Mix, notes[w.NoteAt], sampleRate, w.SampleAt, w.Phase, left));
        if (left > 0 || w.SampleAt == before) { // the note is done
            ++w.NoteAt;
            w.SampleAt = 0;
            w.Phase = 0.0;
        }
    }
    if (w.NoteAt < notes.size()) return false;
    double loudest = 0.0;
    for (const double v : w.Mix) loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0.0 ? w.Cook.Peak * 32767.0 / loudest : 0.0;
    result.resize(w.Mix.size());
    std::transform(w.Mix.begin(), w.Mix.end(), result.begin(),
                   [scale](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
    work.reset();
    return true;
}

std::vector<std::int16_t> SynthesizeCue(Cue cue, int sampleRate) {
    CueSynthesis synthesis(cue, sampleRate);
    while (!synthesis.Step(std::numeric_limits<std::size_t>::max())) {}
    return synthesis.TakeSamples();
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> wav(44 + std::size_t{dataBytes});
    std::size_t at = 0;
    PutTag(wav, at, "RIFF");
    PutLittleEndian(wav, at, 36 + dataBytes, 4);
    PutTag(wav, at, "WAVE");
    PutTag(wav, at, "fmt ");
    PutLittleEndian(wav, at, 16, 4);        // size of the format chunk
    PutLittleEndian(wav, at, 1, 2);         // PCM
    PutLittleEndian(wav, at, 1, 2);         // mono
    PutLittleEndian(wav, at, rate, 4);
    PutLittleEndian(wav, at, rate * 2, 4);  // bytes per second
    PutLittleEndian(wav, at, 2, 2);         // bytes per frame
    PutLittleEndian(wav, at, 16, 2);        // bits per sample
    PutTag(wav, at, "data");
    PutLittleEndian(wav, at, dataBytes, 4);
    for (const std::int16_t s : samples) PutLittleEndian(wav, at, static_cast<std::uint16_t>(s), 2);
    return wav;
}

}  // namespace engine

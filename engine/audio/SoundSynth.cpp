#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = SoundSynth::kSampleRate;

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A float buffer that notes are mixed into; with `wrap`, what runs past the end continues at the
// start, so a loop's tails ring into its own beginning.
struct Buffer {
    std::vector<float> data;
    bool wrap = false;
    explicit Buffer(double seconds, bool wrapAround = false)
        : data(static_cast<size_t>(seconds * kRate)), wrap(wrapAround) {}
    void Add(size_t i, float v) {
        if (i < data.size())
            data[i] += v;
        else if (wrap)
            data[i % data.size()] += v;
    }
};

// A sine oscillator stepped by rotation: one complex multiply a sample instead of a sin() call,
// which makes synthesising the music loop at start-up about ten times cheaper. It starts at
// phase 0, so it reads as sin(2 pi f t), and is pulled back onto the unit circle now and then so
// rounding never changes its level.
struct Sine {
    double re = 1.0, im = 0.0, stepRe, stepIm;
    unsigned count = 0;
    explicit Sine(double freq)
        : stepRe(std::cos(kTwoPi * freq / kRate)), stepIm(std::sin(kTwoPi * freq / kRate)) {}
    double Next() {
        const double v = im;
        const double r = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = r;
        if (++count % 4096 == 0) {
            const double m = 1.0 / std::sqrt(re * re + im * im);
            re *= m;
            im *= m;
        }
        return v;
    }
};

// exp(-rate * t) sampled at t = 0, 1/kRate, 2/kRate ...: one multiply a sample.
struct Decay {
    double value = 1.0, factor;
    explicit Decay(double rate) : factor(std::exp(-rate / kRate)) {}
    double Next() {
        const double v = value;
        value *= factor;
        return v;
    }
};

// A plucked, bell-like note: a few harmonics under an exponential decay and a 4 ms attack.
void Pluck(Buffer& b, double start, double freq, double length, float gain, double decay) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    Sine h1(freq), h2(freq * 2.0), h3(freq * 3.0);
    Decay body(decay), bright(decay * 2.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.004) * body.Next();
        const double v = h1.Next() + 0.35 * h2.Next() + 0.12 * h3.Next() * bright.Next();
        b.Add(s0 + i, static_cast<float>(v * env * gain));
    }
}

// A soft pad note: slow attack and release, a gently detuned pair of sines.
void Pad(Buffer& b, double start, double freq, double length, float gain) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    const double release = 0.8;
    const size_t n = static_cast<size_t>((length + release) * kRate);
    Sine h1(freq), detuned(freq * 1.003), h2(freq * 2.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.6);
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        const double v = h1.Next() + detuned.Next() * 0.8 + 0.2 * h2.Next();
        b.Add(s0 + i, static_cast<float>(v * env * gain));
    }
}

std::shared_ptr<AudioClip> ToClip(const std::string& name, const Buffer& b, float peakTarget) {
    float peak = 0.f;
    for (float v : b.data) peak = std::max(peak, std::fabs(v));
    const float scale = peak > 0.f ? peakTarget / peak : 0.f;
    std::vector<std::int16_t> pcm(b.data.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(b.data[i] * scale, -1.f, 1.f) * 32767.f));
    return AudioClip::Create(name, kRate, 1, std::move(pcm));
}

}  // namespace

const std::vector<std::string_view>& SoundSynth::Names() {
    static const std::vector<std::string_view> names{
        "Click", "Point", "Complete", "Hint", "Unlock", "Reward", "RankUp", "Refused", "MainTheme"};
    return names;
}

std::shared_ptr<AudioClip> SoundSynth::Make(std::string_view name) {
    if (name == "Click") return Click();
    if (name == "Point") return Point();
    if (name == "Complete") return Complete();
    if (name == "Hint") return Hint();
    if (name == "Unlock") return Unlock();
    if (name == "Reward") return Reward();
    if (name == "RankUp") return RankUp();
    if (name == "Refused") return Refused();
    if (name == "MainTheme") return MainTheme();
    return nullptr;
}

std::shared_ptr<AudioClip> SoundSynth::Hint() {
    // Two soft notes rising a fourth: "look here".
    Buffer b(0.5);
    Pluck(b, 0.0, Midi(76), 0.4, 0.8f, 8.0);  // E5
    Pluck(b, 0.09, Midi(81), 0.4, 1.f, 8.0);  // A5
    return ToClip("Hint", b, 0.5f);
}

std::shared_ptr<AudioClip> SoundSynth::Unlock() {
    // A quick bright sparkle of three high notes.
    Buffer b(0.6);
    const int notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i) Pluck(b, i * 0.06, Midi(notes[i]), 0.5 - i * 0.06, 1.f, 7.0);
    return ToClip("Unlock", b, 0.55f);
}

std::shared_ptr<AudioClip> SoundSynth::Reward() {
    // A coin: a short note and the fifth above it, held a little longer.
    Buffer b(0.55);
    Pluck(b, 0.0, Midi(83), 0.12, 0.9f, 12.0);  // B5
    Pluck(b, 0.08, Midi(88), 0.47, 1.f, 6.0);   // E6
    return ToClip("Reward", b, 0.6f);
}

std::shared_ptr<AudioClip> SoundSynth::RankUp() {
    // A fanfare: G major rising to the octave over a soft pad.
    Buffer b(1.4);
    const int notes[] = {67, 71, 74, 79};  // G4 B4 D5 G5
    for (int i = 0; i < 4; ++i) Pluck(b, i * 0.09, Midi(notes[i]), 1.3 - i * 0.09, 1.f, 3.0);
    Pad(b, 0.0, Midi(55), 0.6, 0.3f);
    return ToClip("RankUp", b, 0.65f);
}

std::shared_ptr<AudioClip> SoundSynth::Refused() {
    // A short low muted knock, quieter than the rest: a move that did not count.
    Buffer b(0.14);
    Pluck(b, 0.0, Midi(45), 0.14, 1.f, 30.0);  // A2
    Pluck(b, 0.0, Midi(52), 0.1, 0.4f, 40.0);
    return ToClip("Refused", b, 0.4f);
}

std::shared_ptr<AudioClip> SoundSynth::Click() {
    // A short tick: a high sine with a fast decay and a touch of filtered noise for the edge.
    Buffer b(0.05);
    std::uint32_t seed = 1234567u;
    float lp = 0.f;
    for (size_t i = 0; i < b.data.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const float noise = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
        lp += 0.25f * (noise - lp);
        const double env = std::exp(-t * 120.0);
        b.data[i] = static_cast<float>((std::sin(kTwoPi * 1800.0 * t) * 0.7 + lp * 0.5) * env);
    }
    return ToClip("Click", b, 0.5f);
}

std::shared_ptr<AudioClip> SoundSynth::Point() {
    Buffer b(0.45);
    Pluck(b, 0.0, Midi(88), 0.45, 1.f, 9.0);     // E6
    Pluck(b, 0.0, Midi(100), 0.3, 0.25f, 14.0);  // a shimmer an octave above
    return ToClip("Point", b, 0.6f);
}

std::shared_ptr<AudioClip> SoundSynth::Complete() {
    Buffer b(1.6);
    const int notes[] = {72, 76, 79, 84};  // C major, rising
    for (int i = 0; i < 4; ++i) Pluck(b, i * 0.11, Midi(notes[i]), 1.6 - i * 0.11, 1.f, 3.5);
    Pad(b, 0.0, Midi(60), 0.8, 0.25f);
    return ToClip("Complete", b, 0.7f);
}

std::shared_ptr<AudioClip> SoundSynth::MainTheme() {
    // Eight bars at 84 beats a minute over C - G - Am - F, twice: a soft pad, a bass on beats one
    // and three, and an arpeggio of eighth notes whose pattern changes in the second half.
    constexpr double kBeat = 60.0 / 84.0;
    constexpr int kBars = 8;
    Buffer b(kBars * 4 * kBeat, true);
    const int roots[4] = {48, 43, 45, 41};  // C3 G2 A2 F2
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    const int patternA[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    const int patternB[8] = {0, 2, 1, 2, 0, 2, 1, 0};
    for (int bar = 0; bar < kBars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * kBeat;
        for (int k = 0; k < 3; ++k) Pad(b, t0, Midi(chords[c][k]), 4 * kBeat - 0.2, 0.07f);
        Pluck(b, t0, Midi(roots[c]), 1.8, 0.35f, 2.2);
        Pluck(b, t0 + 2 * kBeat, Midi(roots[c]), 1.8, 0.28f, 2.2);
        const int* pattern = bar < 4 ? patternA : patternB;
        for (int e = 0; e < 8; ++e) {
            const int note = chords[c][pattern[e]] + 12;
            const float gain = (e % 2 == 0) ? 0.2f : 0.14f;
            Pluck(b, t0 + e * kBeat * 0.5, Midi(note), 1.0, gain, 4.5);
        }
    }
    return ToClip("MainTheme", b, 0.55f);
}

}  // namespace engine

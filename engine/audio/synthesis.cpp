/*
 * Turns a clip's recipe into 16-bit samples in two passes. The first computes each frame's tone,
 * noise and envelope as doubles and tracks the loudest value; the second scales, fades and copies
 * each frame to the channels. Two passes are needed because the scale of a mixed wave depends on
 * the peak of the whole clip. Tone phase and noise state carry over from frame to frame, so frames
 * must be computed in order.
 */
#include "engine/audio/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr double kFadeSeconds = 0.005;

// A small, fixed-seed generator: the same noise on every run, values in -1..1.
class NoiseSource {
public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / static_cast<float>(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    // Must not be zero: shifts and xors of zero give zero, and the noise would stay constant.
    std::uint32_t state_ = 2463534242u;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise, Unknown };

Wave waveNamed(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return Wave::Unknown;
}

// Noise is random values at `frequency` per second with straight lines between them: the higher the
// frequency, the brighter the hiss.
class SteppedNoise {
public:
    // Reads the line before advancing. A step above one cycle draws several values, so the phase
    // ends below 1 again.
    double next(double cycles) {
        const double value = from_ + (to_ - from_) * phase_;
        phase_ += cycles;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            from_ = to_;
            to_ = random_.next();
        }
        return value;
    }

private:
    // Declared before `from_` and `to_`, whose initialisers draw from it.
    NoiseSource random_;
    float from_ = random_.next(), to_ = random_.next();
    double phase_ = 0.0;
};

// Expects a phase in 0..1. The triangle climbs from -1 at 0 to 1 at 0.5, then falls back. Noise
// gives 0 here, as SteppedNoise supplies it.
double toneAt(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine: return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw: return 2.0 * phase - 1.0;
    case Wave::Noise:
    case Wave::Unknown: break;
    }
    return 0.0;
}

} // namespace

std::vector<std::int16_t> synthesiseClip(const AudioClip& clip, int sampleRate, int channels) {
    const Wave wave = waveNamed(clip.wave);
    if (wave == Wave::Unknown) {
        Log::error("the clip \"" + clip.name + "\" has the wave \"" + clip.wave +
                   "\"; expected sine, square, triangle, saw or noise, it plays silent");
        return {};
    }
    // Written as a negation so that a NaN length is refused too.
    if (sampleRate <= 0 || channels <= 0 || !(clip.length > 0.0)) return {};
    const auto frames = static_cast<long>(std::lround(clip.length * sampleRate));
    const double rate = static_cast<double>(sampleRate);
    const double fadeFrames = std::max(1.0, kFadeSeconds * rate);
    // Without notes the clip counts as one note over its full length, which also keeps the
    // division below from zero.
    const size_t noteCount = std::max<size_t>(1, clip.notes.size());
    const double noteSeconds = clip.length / static_cast<double>(noteCount);
    const double hitSeconds = clip.repeat > 0.0f ? 1.0 / clip.repeat : noteSeconds;
    const double noiseMix = wave == Wave::Noise ? 1.0 : std::clamp(static_cast<double>(clip.noise), 0.0, 1.0);

    SteppedNoise noise;
    std::vector<double> values(static_cast<size_t>(frames));
    double phase = 0.0;
    double peak = 0.0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Three notes in 0.6 s last 0.2 s each, so t = 0.5 falls in note 2, 0.1 s in. The min
        // keeps a quotient rounded up at the end inside the list.
        const size_t note = std::min(noteCount - 1, static_cast<size_t>(t / noteSeconds));
        const double intoNote = t - static_cast<double>(note) * noteSeconds;
        // Repeated hits follow the clip's clock and ignore note boundaries; without a repeat, each
        // note is a hit.
        const double intoHit = clip.repeat > 0.0f ? std::fmod(t, hitSeconds) : intoNote;
        const double glide = clip.frequencyEnd > 0.0f ? intoNote / noteSeconds : 0.0;
        double pitch = std::max(0.0f, clip.frequency) * (1.0 - glide) + clip.frequencyEnd * glide;
        // Twelve semitones double the pitch: 440 Hz with a note of 12 gives 880 Hz.
        if (!clip.notes.empty()) pitch *= std::exp2(clip.notes[note] / 12.0);
        const double cycles = pitch / rate;

        double value = (1.0 - noiseMix) * toneAt(wave, phase);
        // Mixed-in noise is pitched well above the tone, so that it reads as breath or scrape.
        const double noiseCycles = wave == Wave::Noise ? cycles : std::min(0.5, cycles * 8.0);
        value += noiseMix * noise.next(noiseCycles);
        // Accumulated rather than derived from t, so a glide or a new note changes the pitch
        // without a jump in the wave.
        phase = std::fmod(phase + cycles, 1.0);

        double envelope = 1.0;
        if (clip.attack > 0.0f) envelope *= std::min(1.0, intoHit / clip.attack);
        // Decay counts from the end of the attack; the max holds the factor at 1 until then.
        if (clip.decay > 0.0f) envelope *= std::exp(-clip.decay * std::max(0.0, intoHit - clip.attack));
        if (clip.tremolo > 0.0f)
            envelope *= 1.0 - clip.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * clip.tremolo * t));
        value *= envelope;
        values[static_cast<size_t>(i)] = value;
        peak = std::max(peak, std::abs(value));
    }

    // Mixed or shaped waves are scaled to the recipe's peak, so a volume means the same for every recipe.
    const bool shaped = noiseMix > 0.0 && wave != Wave::Noise;
    // A mixed wave peaking at 0.5 is doubled; a silent one skips the division by zero.
    const double amplitude = std::clamp(clip.volume, 0.0f, 1.0f) * 32767.0 * (shaped && peak > 0.0 ? 1.0 / peak : 1.0);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (long i = 0; i < frames; ++i) {
        // At 44100 Hz the fade spans 220.5 frames, and the first and last frames are exactly 0.
        const double fade = std::min({1.0, static_cast<double>(i) / fadeFrames, static_cast<double>(frames - 1 - i) / fadeFrames});
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(values[static_cast<size_t>(i)] * amplitude * fade, -32767.0, 32767.0)));
        samples.insert(samples.end(), static_cast<size_t>(channels), sample);
    }
    return samples;
}

} // namespace engine

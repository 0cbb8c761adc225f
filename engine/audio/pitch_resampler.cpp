/*
 * Steps a fractional position through a looping clip and blends the two nearest frames for each
 * output frame. The position carries over between fills, so consecutive buffers join without a
 * jump.
 */
#include "engine/audio/pitch_resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

PitchResampler::PitchResampler(const std::int16_t* samples, std::size_t frames, int channels)
    : samples_(samples), frames_(frames), channels_(std::max(channels, 1)) {}

void PitchResampler::setRate(float rate) {
    // NaN passes through clamp unchanged and would spoil the position for good, hence the test.
    rate_.store(std::isfinite(rate) ? std::clamp(rate, kLowest, kHighest) : 1.0f, std::memory_order_relaxed);
}

void PitchResampler::fill(std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(channels_);
    if (!samples_ || frames_ == 0) {
        std::fill(out, out + frames * channels, std::int16_t{0});
        return;
    }
    const double step = rate();
    const auto length = static_cast<double>(frames_);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto at = static_cast<std::size_t>(position_);
        const std::size_t next = at + 1 < frames_ ? at + 1 : 0; // the loop's end runs on into its start
        const double t = position_ - static_cast<double>(at);
        for (std::size_t c = 0; c < channels; ++c) {
            const double a = samples_[at * channels + c], b = samples_[next * channels + c];
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
        position_ += step;
        // Keeps the position below the length, so `at` stays in range: with 4 frames, 3.5 + 1
        // wraps to 0.5. fmod also copes with steps longer than the clip.
        if (position_ >= length) position_ = std::fmod(position_, length);
    }
}

} // namespace engine

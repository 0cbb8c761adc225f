#pragma once
// PitchResampler: plays a looped clip's samples at a rate that may change while it plays (1: as made,
// 2: an octave up), reading between samples along a straight line. SDL2_mixer has no pitch of its own,
// so a pitched loop (the engine's hum rising with its revs) runs through one of these on its channel.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

class PitchResampler {
public:
    static constexpr float kLowest = 0.25f, kHighest = 4.0f;

    // `samples` holds `frames` interleaved frames of `channels` samples each; it must outlive this.
    PitchResampler(const std::int16_t* samples, std::size_t frames, int channels);

    // Takes effect from the next fill; clamped to [kLowest, kHighest]. Safe from another thread.
    void setRate(float rate);
    float rate() const { return rate_.load(std::memory_order_relaxed); }
    int channels() const { return channels_; }

    // Writes the next `frames` frames of the loop into `out`, interleaved as the clip is.
    void fill(std::int16_t* out, std::size_t frames);

private:
    const std::int16_t* samples_;
    std::size_t frames_;
    int channels_;
    double position_ = 0.0; // in frames of the clip
    std::atomic<float> rate_{1.0f};
};

} // namespace engine

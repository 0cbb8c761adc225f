// The pitch of a loop: read at a rate, a tone comes out that many times higher, measured by counting
// the waves that come out; the loop runs on past its end without a click, and a stereo clip keeps its sides.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/pitch_resampler.h"

namespace {

constexpr int kRate = 44100;

// One second of a tone, a whole number of waves, so that it loops seamlessly.
std::vector<std::int16_t> tone(double hertz, int channels = 1) {
    std::vector<std::int16_t> samples(static_cast<size_t>(kRate * channels));
    for (int i = 0; i < kRate; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<std::int16_t>(std::lround((c == 0 ? 12000.0 : -12000.0) * std::sin(2.0 * M_PI * hertz * i / kRate)));
    return samples;
}

// Waves per second in one channel, by counting where it rises through zero.
double measuredHertz(const std::vector<std::int16_t>& out, int channels, int channel, double seconds) {
    int rises = 0;
    for (size_t i = static_cast<size_t>(channels); i < out.size(); i += static_cast<size_t>(channels))
        rises += out[i - static_cast<size_t>(channels) + static_cast<size_t>(channel)] < 0 && out[i + static_cast<size_t>(channel)] >= 0;
    return rises / seconds;
}

TEST(PitchResampler, ATonesPitchFollowsTheRate) {
    const auto samples = tone(220.0);
    for (float rate : {0.5f, 0.8f, 1.0f, 1.37f, 2.0f, 3.1f}) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        engine::PitchResampler loop(samples.data(), kRate, 1);
        loop.setRate(rate);
        // Two seconds of output: at every rate above 0.5 the loop wraps at least once.
        std::vector<std::int16_t> out(static_cast<size_t>(kRate * 2));
        for (size_t at = 0; at < out.size(); at += 512) loop.fill(out.data() + at, std::min<size_t>(512, out.size() - at));
        EXPECT_NEAR(measuredHertz(out, 1, 0, 2.0), 220.0 * rate, 220.0 * rate * 0.01);
    }
}

TEST(PitchResampler, TheRateMayRiseWhileItPlaysAndStaysInItsRange) {
    const auto samples = tone(100.0, 2);
    engine::PitchResampler loop(samples.data(), kRate, 2);
    std::vector<std::int16_t> low(static_cast<size_t>(kRate * 2)), high(low.size());
    loop.fill(low.data(), kRate);
    loop.setRate(1.5f);
    loop.fill(high.data(), kRate);
    EXPECT_NEAR(measuredHertz(low, 2, 0, 1.0), 100.0, 1.0);
    EXPECT_NEAR(measuredHertz(high, 2, 0, 1.0), 150.0, 1.5);
    EXPECT_NEAR(measuredHertz(high, 2, 1, 1.0), 150.0, 1.5) << "the other side keeps its own wave";
    for (size_t i = 0; i < high.size(); i += 2) ASSERT_NEAR(high[i], -high[i + 1], 1) << "the sides stay mirrored at frame " << i / 2;

    for (auto [asked, kept] : {std::pair{0.0f, engine::PitchResampler::kLowest}, std::pair{99.0f, engine::PitchResampler::kHighest},
                               std::pair{NAN, 1.0f}}) {
        loop.setRate(asked);
        EXPECT_FLOAT_EQ(loop.rate(), kept) << asked;
    }
}

TEST(PitchResampler, NoSamplesGiveSilence) {
    engine::PitchResampler empty(nullptr, 0, 2);
    std::vector<std::int16_t> out(64, 7);
    empty.fill(out.data(), 32);
    for (std::int16_t s : out) EXPECT_EQ(s, 0);
}

} // namespace

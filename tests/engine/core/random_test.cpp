// The run's random source: draws within both ends, the same sequence for the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace {

// Draws floats from seeded sources to compare whole sequences, and samples a default-made source
// to check its range.
std::vector<float> draws(std::uint32_t seed, int count) {
    engine::Random random(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(random.range(-0.4f, 0.4f));
    return out;
}

TEST(Random, TheSameSeedDrawsTheSameAndAnotherSeedDrawsOtherwise) {
    EXPECT_EQ(draws(7, 50), draws(7, 50));
    EXPECT_NE(draws(7, 50), draws(8, 50));
    // One draw moves the state on from its seed, so reseeding has to restart the sequence and not
    // merely continue it.
    engine::Random reseeded(1);
    reseeded.range(0.0f, 1.0f);
    reseeded.reseed(7);
    EXPECT_EQ(reseeded.range(-0.4f, 0.4f), draws(7, 1).front());
}

TEST(Random, DrawsStayWithinTheRangeAndSpreadOverIt) {
    engine::Random random;
    // Each starts at the opposite end, so the first draw replaces both.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(0.2f, 1.0f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.21f);
    EXPECT_GT(high, 0.99f);
    // A range of no width gives back its one value.
    EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
}

} // namespace

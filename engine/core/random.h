#pragma once
// Random: the run's one source of random numbers, seeded so that a run and its replay draw the same
// values. The app installs it as a service with the seed of `play --seed`; tests install their own.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 20261223;

    explicit Random(std::uint32_t seed = kDefaultSeed) : generator_(seed) {}

    void reseed(std::uint32_t seed) { generator_.seed(seed); }

    // A uniform draw from [min, max], both ends included. Built on the generator's raw output rather
    // than a standard distribution, whose results differ between library versions.
    float range(float min, float max) {
        constexpr std::uint32_t kSteps = 1u << 24;
        const std::uint32_t k = static_cast<std::uint32_t>(generator_() % (kSteps + 1u));
        return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
    }

private:
    std::mt19937 generator_;
};

} // namespace engine

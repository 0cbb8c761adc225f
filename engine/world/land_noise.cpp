/*
 * Computes noise from the arguments alone: a hash gives each whole-number ground point a fixed
 * value, valueNoise blends the four around a position, and layeredNoise sums finer layers.
 */
#include "engine/world/land_noise.h"

#include <cmath>

namespace engine {

namespace {

float latticeValue(std::uint32_t seed, std::int32_t x, std::int32_t z) {
    // Only the low 24 bits are used in the end, since a float holds them exactly.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

float valueNoise(std::uint32_t seed, float x, float z) {
    // Floor, not a plain cast, keeps negative coordinates right: x = -0.25 lies in cell -1 at
    // 0.75.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float u = smooth(x - fx), v = smooth(z - fz);
    const float a = latticeValue(seed, ix, iz), b = latticeValue(seed, ix + 1, iz);
    const float c = latticeValue(seed, ix, iz + 1), d = latticeValue(seed, ix + 1, iz + 1);
    return (a + (b - a) * u) * (1.0f - v) + (c + (d - c) * u) * v;
}

float layeredNoise(std::uint32_t seed, float x, float z, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(seed + static_cast<std::uint32_t>(i) * 101u, x, z) * weight;
        total += weight;
        weight *= 0.5f;
        x = x * 2.03f + 17.1f;
        z = z * 2.03f - 9.7f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the range. Zero octaves
    // give 0.
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace engine

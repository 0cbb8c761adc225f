#pragma once
// Seeded value noise over the ground plane, the same everywhere for a seed: the shapes of the hills
// and the patches of dirt and rock on them.

#include <cstdint>

namespace engine {

// Smooth noise in [0, 1] at (x, z) measured in features (one feature per unit).
float valueNoise(std::uint32_t seed, float x, float z);
// Octaves of it summed, each twice as fine and half as strong, still in [0, 1].
float layeredNoise(std::uint32_t seed, float x, float z, int octaves);

} // namespace engine

#pragma once
// Layers as the physics queries see them: each object has one layer (GameObject::layer(), 0 to 31) and a
// query names the layers it tests as a bit mask. Layer 2 is "Ignore Raycast", left out of the default mask.

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;

constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

constexpr LayerMask kAllLayers = ~LayerMask{0};
// Every layer but "Ignore Raycast": what a ray cast tests unless told otherwise.
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~layerBit(kIgnoreRaycastLayer);

} // namespace engine

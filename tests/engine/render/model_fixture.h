#pragma once
// A small rigged model built in code and written as a glTF binary, for the model reader's tests, the
// renderers' and the fuzzer's seed: a top node "Rig" over the joints "Hips" (one metre up) and "Arm"
// (one metre to +x of the hips), and a skinned triangle "Body" whose first vertex follows the hips and
// whose second and third follow the arm; a material "Cloth", a 2x2 texture, and a clip "Wave" that
// turns the arm a quarter about +z over a second. Tests break it through `change` before it is written.

#include <cstdint>
#include <functional>
#include <vector>

#include <tiny_gltf.h>

namespace engine::testing {

// The fixture as tinygltf holds it, to change before writing.
tinygltf::Model rigFixture();
// The model as .glb bytes.
std::vector<std::uint8_t> glbBytes(const tinygltf::Model& model);
// The fixture's bytes after `change`.
std::vector<std::uint8_t> rigBytes(const std::function<void(tinygltf::Model&)>& change = {});

} // namespace engine::testing

#pragma once
// Reading glTF 2.0 binaries (.glb) into models (model.h), through tinygltf. Everything the file claims
// (buffers, views, accessors, node links, joints, key times) is checked before it is read, and only the
// file's own chunks are read: a model never reaches another file. glTF's right-handed space comes in
// mirrored in x, so that a model made facing glTF's +z faces the scene's +z with its right side at +x.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/model.h"

namespace engine {

// The model in `bytes`, or nullopt with one sentence in `error` naming the part that does not hold.
std::optional<Model> parseModel(std::span<const std::uint8_t> bytes, std::string& error);

// The model in `file`, named `name`. Never empty: a file that cannot be read gives one error line
// naming the file and the part, and a placeholder (a model without meshes).
std::shared_ptr<const Model> loadModel(const std::filesystem::path& file, const std::string& name);

} // namespace engine

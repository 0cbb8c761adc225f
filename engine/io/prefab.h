#pragma once
// Prefabs: scene files under assets/prefabs/<name>.json holding one root object, which a scene (or
// another prefab) places as an instance. This module owns where prefab files live and what the reader
// remembers of each instance so that the writer can keep it an instance; the instance form itself is
// scene_reader.h's.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/io/detail/field_codec.h"

namespace engine::io {

// A prefab's text and the file name its errors are reported under.
struct PrefabText {
    std::string text;
    std::string file;
};

// Finds a prefab by name; nullopt when there is none.
using PrefabFiles = std::function<std::optional<PrefabText>(std::string_view name)>;

// assets/prefabs/<name>.json under the asset folder.
std::filesystem::path prefabFilePath(const std::filesystem::path& assetsDir, std::string_view name);

// The prefabs of an asset folder, read from disk each time they are asked for.
PrefabFiles prefabFolder(std::filesystem::path assetsDir);

// A prefab name is a file name: not empty, no folder separators, no "..".
bool isPrefabName(std::string_view name);

// What an instance was written with: the prefab, its overrides as written, and the root values the
// prefab gave, against which the instance's own active flag and transform are written.
struct InstanceRecord {
    std::string prefab;
    Json overrides; // null when there are none
    bool prefabActive = true;
    glm::vec3 prefabPosition{0.0f};
    glm::quat prefabRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 prefabScale{1.0f};
};

// The instance roots written in one file, by object.
using InstanceMap = std::unordered_map<const GameObject*, InstanceRecord>;

// A prefab read on its own: its reference fields as written, by component and field name, since the
// paths that leave the prefab name nothing until it is placed.
using WrittenReferences = std::unordered_map<const Component*, std::unordered_map<std::string, Json>>;

// What the writer keeps of a file as it was read.
struct SceneSource {
    const InstanceMap* instances = nullptr;
    const WrittenReferences* references = nullptr;
};

} // namespace engine::io

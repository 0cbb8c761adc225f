#pragma once
// Where scenes live: assets/scenes/<name>.json, and assets/build.json, the ordered list of scene names
// (build indices 0, 1, ...): {"scenes": ["Splash", "Home", ...]}. This connects the reader to the
// SceneManager; the format itself is scene_reader.h's.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"

namespace engine::io {

// assets/scenes/<name>.json under the asset folder.
std::filesystem::path sceneFilePath(const std::filesystem::path& assetsDir, std::string_view sceneName);

// A loader for SceneManager::setLoader that reads assets/scenes/<name>.json. A scene that does not
// load writes each of its errors to the log and leaves the running scene as it is. The registry and
// the catalogue must outlive the loader.
SceneManager::Loader sceneFileLoader(std::filesystem::path assetsDir, const TypeRegistry& types, const Catalogue& catalogue);

// The scene names of a build list file, in order; nullopt after adding its problems to `errors`.
std::optional<std::vector<std::string>> readBuildList(const std::filesystem::path& file, std::vector<std::string>& errors);

// Reads assets/build.json into the scene manager and sets the file loader. False (after writing the
// errors to the log) when the build list cannot be read; the manager is then left as it was.
bool useSceneFiles(SceneManager& scenes, const std::filesystem::path& assetsDir, const TypeRegistry& types,
                   const Catalogue& catalogue);

} // namespace engine::io

/*
 * Maps a scene name to its file, builds the callback that loads a scene by name, and checks the
 * build list before both go to a SceneManager. useSceneFiles joins the parts: it reads the list
 * first and touches the manager once the list has passed. Problems are gathered as texts in an
 * error vector; the loader and useSceneFiles write them to the log, while readBuildList leaves
 * them to its caller.
 */
#include "engine/io/scene_files.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/io/detail/json_text.h"
#include "engine/io/scene_reader.h"

namespace engine::io {

std::filesystem::path sceneFilePath(const std::filesystem::path& assetsDir, std::string_view sceneName) {
    return assetsDir / "scenes" / (std::string(sceneName) + ".json");
}

SceneManager::Loader sceneFileLoader(std::filesystem::path assetsDir, const TypeRegistry& types, const Catalogue& catalogue) {
    // The closure owns its copy of the folder, so the caller's path may go away once this returns.
    return [assetsDir = std::move(assetsDir), &types, &catalogue](std::string_view name, Scene& into) {
        // The name becomes part of a path, so a separator is refused before the path is built:
        // "../x" would otherwise leave the scenes folder.
        if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
            Log::error("\"" + std::string(name) + "\" is not a scene name");
            return false;
        }
        std::vector<std::string> errors;
        ReadOptions options;
        options.prefabs = prefabFolder(assetsDir);
        if (readSceneFile(sceneFilePath(assetsDir, name), into, types, catalogue, errors, options)) return true;
        for (const std::string& e : errors) Log::error(e);
        return false;
    };
}

std::optional<std::vector<std::string>> readBuildList(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string text;
    if (!detail::readTextFile(file, text)) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::optional<Json> document = detail::parseJson(text, file.string(), errors);
    if (!document) return std::nullopt;
    detail::ErrorPlace place(file.string(), errors);
    // A bad entry does not stop the loop below. Comparing with this count afterwards refuses the
    // list while still reporting each bad entry in one run.
    const size_t before = place.errorCount();
    // The size test refuses any key beside "scenes".
    if (!document->is_object() || !document->contains("scenes") || document->size() != 1) {
        place.error("expected {\"scenes\": [\"Splash\", ...]}");
        return std::nullopt;
    }
    const Json& scenes = document->at("scenes");
    place.enter("scenes");
    if (!scenes.is_array()) {
        place.error("expected a list of scene names");
        return std::nullopt;
    }
    std::vector<std::string> names;
    // For ["A", "B", "A"] the third insert fails, so the error is placed at index 2 and no list is
    // returned.
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < scenes.size(); ++i) {
        place.enter(i);
        const Json& name = scenes[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('/') != std::string::npos) {
            place.error("expected a scene name (a text without \"/\")");
        } else if (!seen.insert(name.get<std::string>()).second) {
            place.error("\"" + name.get<std::string>() + "\" is listed twice");
        } else {
            names.push_back(name.get<std::string>());
        }
        place.leave();
    }
    if (place.errorCount() != before) return std::nullopt;
    return names;
}

bool useSceneFiles(SceneManager& scenes, const std::filesystem::path& assetsDir, const TypeRegistry& types,
                   const Catalogue& catalogue) {
    std::vector<std::string> errors;
    std::optional<std::vector<std::string>> list = readBuildList(assetsDir / "build.json", errors);
    if (!list) {
        for (const std::string& e : errors) Log::error(e);
        return false;
    }
    scenes.setBuildList(std::move(*list));
    scenes.setLoader(sceneFileLoader(assetsDir, types, catalogue));
    return true;
}

} // namespace engine::io

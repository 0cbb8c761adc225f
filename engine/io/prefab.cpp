/*
 * Maps prefab names to files in the asset folder and reads their text, giving nullopt for a bad
 * name or an unreadable file.
 */
#include "engine/io/prefab.h"

#include "engine/io/detail/json_text.h"

namespace engine::io {

std::filesystem::path prefabFilePath(const std::filesystem::path& assetsDir, std::string_view name) {
    return assetsDir / "prefabs" / (std::string(name) + ".json");
}

PrefabFiles prefabFolder(std::filesystem::path assetsDir) {
    return [assetsDir = std::move(assetsDir)](std::string_view name) -> std::optional<PrefabText> {
        // Tested before the path is built, so "../x" is not joined onto the folder.
        if (!isPrefabName(name)) return std::nullopt;
        PrefabText found;
        const std::filesystem::path file = prefabFilePath(assetsDir, name);
        if (!detail::readTextFile(file, found.text)) return std::nullopt;
        found.file = file.string();
        return found;
    };
}

bool isPrefabName(std::string_view name) {
    // The length 3 is spelled out because the set contains a NUL, where a plain C string would
    // end.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace engine::io

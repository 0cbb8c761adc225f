#pragma once
// The two scene-file commands of the executable, `validate` and `format`, as library functions: the
// executable parses the arguments and registers the game's types; these do the work and print.
// Exit codes: 0 done, 1 a scene has errors (or, with check, is not in canonical form), 2 a file or
// folder cannot be read.

#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/io/type_registry.h"

namespace engine::io {

struct SceneTools {
    const TypeRegistry& types;
    std::filesystem::path assetsDir = "assets";
    std::ostream& out = std::cout;
    std::ostream& err = std::cerr;
};

// Loads each file (none given: every assets/scenes/*.json and assets/prefabs/*.json, and checks that
// each scene of assets/build.json has its file) and prints every error, required references left
// unset included; 0 only when all load. A prefab is checked on its own, and again with the overrides
// of each instance in the scenes that place it.
int validateScenes(const SceneTools& tools, const std::vector<std::filesystem::path>& files);

// Rewrites each file (none given: every assets/scenes/*.json and assets/prefabs/*.json) in canonical
// form, instances kept as instances and a prefab's references as written. With `check`, changes nothing and lists every file that is not in that form.
int formatScenes(const SceneTools& tools, const std::vector<std::filesystem::path>& files, bool check);

} // namespace engine::io

#pragma once
// Reading scene files into a Scene. The reader owns the file format below; what a component's fields
// look like is the registry's (engine/io/type_registry.h), and where files live is scene_files.h's.
//
// {
//   "objects": [
//     {
//       "name": "Canvas", "tag": "UI", "layer": 5, "active": false,
//       "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//       "components": [
//         {"type": "GameController", "enabled": false, "fields": {"MainCanves": "Canvas/MainCanves"}}
//       ],
//       "children": [ ...objects... ]
//     }
//   ]
// }
//
// Only "name" is required; the defaults are tag "Untagged", layer 0, active, the identity transform
// (rotation in Euler degrees, engine/core/object.h), no components, no children. Objects are created
// in file order, components with GameObject::addComponent through the registry. References and
// bindings are resolved once the root object holding them is complete (those into roots further on,
// at the end), so they may point forward. A path through two siblings of the same name is ambiguous
// and an error.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"

namespace engine::io {

// Builds the scene described by `text` into `into`, a scene that is not running yet. Returns false
// after adding one line per problem to `errors` ("file: /objects/3/components/0/fields/MainCanves:
// no object at path \"Canvas/Main\""); `into` may then hold part of the scene and is to be dropped.
bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors);

// The same for a file on disk; an unreadable file is one error line.
bool readSceneFile(const std::filesystem::path& file, Scene& into, const TypeRegistry& types, const Catalogue& catalogue,
                   std::vector<std::string>& errors);

} // namespace engine::io

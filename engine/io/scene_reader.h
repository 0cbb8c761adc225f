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
// and an error. Names are not empty and hold no "/" and no NUL; a scale has no 0 in it.
//
// An object may instead be an instance of a prefab (prefab.h), placed with its own name and, when
// given, its own active flag and transform (else the prefab root's), and with overrides by the path
// below the instance root ("." is the root itself), then by component type ("Text", or "Text[1]" for
// the second Text) or the object's own "active" and "transform":
//
//     {"name": "PauseDialogue", "prefab": "PauseDialogue", "active": false, "overrides": {
//       "Title": {"Text": {"text": "暂停"}},
//       "ResumeButton": {"Button": {"onClick": [{"target": "GameController", "call": "ResumeBtn"}]}}
//     }}
//
// A path is resolved in the file that writes it: a prefab's own paths start with its root's name and
// name objects inside the instance, other paths go on to the file that places the instance, out to the
// scene. Override values are written in the placing file, so they name its objects. Instances nest
// (32 prefabs deep at most); a prefab that instances itself, directly or through others, is an error
// naming the chain. One file builds at most kMaxSceneObjects objects, instances included: a few small
// prefabs that each place the next twice would otherwise build millions.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/catalogue.h"
#include "engine/io/prefab.h"
#include "engine/io/type_registry.h"

namespace engine::io {

// The most objects one scene (or prefab) file may build, counting every object of every instance.
inline constexpr size_t kMaxSceneObjects = 200000;

// Builds the scene described by `text` into `into`, a scene that is not running yet. Returns false
// after adding one line per problem to `errors` ("file: /objects/3/components/0/fields/MainCanves:
// no object at path \"Canvas/Main\""); `into` may then hold part of the scene and is to be dropped.
bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors);

struct ReadOptions {
    // Where instances find their prefabs; without it an instance is an error.
    PrefabFiles prefabs;
    // Receives the instances written in this file (not those inside prefabs), so that the writer can
    // write them back as instances.
    InstanceMap* instances = nullptr;
    // Reports each required reference (TypeBuilder::required) that the scene leaves unset.
    bool checkRequired = false;
    // Reads the text as this prefab on its own: paths that leave it are left to its instances.
    std::string prefabName;
    // With prefabName: receives its reference fields as written, for the writer.
    WrittenReferences* writtenReferences = nullptr;
};

bool readScene(std::string_view text, const std::string& file, Scene& into, const TypeRegistry& types,
               const Catalogue& catalogue, std::vector<std::string>& errors, const ReadOptions& options);

// The same for a file on disk; an unreadable file is one error line.
bool readSceneFile(const std::filesystem::path& file, Scene& into, const TypeRegistry& types, const Catalogue& catalogue,
                   std::vector<std::string>& errors, const ReadOptions& options = {});

} // namespace engine::io

#pragma once
// The canonical writer: one text for a scene, so that files stay stable and diffable. Keys come in a
// fixed order, each object is one block, values at their defaults are left out (an active object,
// tag "Untagged", layer 0, the identity transform, fields equal to a new component's), and writing
// what was read gives the same bytes again. The format is scene_reader.h's. Given the instances the
// reader found, each stays an instance: its name, prefab, the active flag and transform where they
// differ from the prefab root's, and its overrides as written.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/prefab.h"
#include "engine/io/type_registry.h"

namespace engine::io {

// The scene's roots and everything below them in canonical form. What cannot be written (a component
// of an unregistered type, a reference to an object that no path names) is left out with one line in
// `errors`.
std::string writeScene(const Scene& scene, const TypeRegistry& types, std::vector<std::string>& errors,
                       const InstanceMap* instances = nullptr);

// The same, keeping what `source` remembers of the file: its instances and, for a prefab read on its
// own, its reference fields as written.
std::string writeScene(const Scene& scene, const TypeRegistry& types, std::vector<std::string>& errors, const SceneSource& source);

// Euler angles in degrees that the writer gives a rotation: rounded to a thousandth of a degree and
// chosen so that reading them back and writing again gives the same angles.
glm::vec3 canonicalEulerAngles(glm::quat rotation);

} // namespace engine::io

#pragma once
// The scene-logic component types in the scene files' type registry.

namespace engine::io {
class TypeRegistry;
}

namespace engine {

void registerLogicTypes(io::TypeRegistry& registry);

} // namespace engine

#pragma once
// The combat component types in the scene files' type registry.

namespace engine::io {
class TypeRegistry;
}

namespace packages {

void registerCombatTypes(engine::io::TypeRegistry& registry);

} // namespace packages

#pragma once
// Registers the soldier's behaviours with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerSoldierTypes(engine::io::TypeRegistry& registry);
}

#pragma once
// Registers the level flow's behaviours with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerLevelTypes(engine::io::TypeRegistry& registry);
}

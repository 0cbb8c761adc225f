#pragma once
// Registers every behaviour of the game with the scene files, subsystem by subsystem.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerGameTypes(engine::io::TypeRegistry& registry);
}

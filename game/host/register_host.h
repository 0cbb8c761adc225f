#pragma once
// Registers the host bridge's behaviours with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerHostTypes(engine::io::TypeRegistry& registry);
}

#pragma once
// Registers the character package's components with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace packages {
void registerCharacterTypes(engine::io::TypeRegistry& registry);
}

#pragma once
// Registers the wallet, the unlockable items and the skin selector with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerEconomyTypes(engine::io::TypeRegistry& registry);
}

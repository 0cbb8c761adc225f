#pragma once
// Registers the menus' behaviours (splash, home, selection, mission lists, result screen) with the
// scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerMenusTypes(engine::io::TypeRegistry& registry);
}

#pragma once
// Registers the vehicle behaviours (subsystem 5) with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerVehiclesTypes(engine::io::TypeRegistry& registry);
}

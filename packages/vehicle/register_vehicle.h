#pragma once
// Registers the vehicle package's components with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace packages {
void registerVehicleTypes(engine::io::TypeRegistry& registry);
}

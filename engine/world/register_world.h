#pragma once
// The world's types as scene files name them: Terrain, TerrainStrip and Scatter.

#include "engine/io/type_registry.h"

namespace engine {

void registerWorldTypes(io::TypeRegistry& registry);

} // namespace engine

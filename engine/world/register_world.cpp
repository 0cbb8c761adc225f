/*
 * Describes the world's component types to the registry in a single call.
 */
#include "engine/world/register_world.h"

#include "engine/world/scatter.h"
#include "engine/world/terrain.h"
#include "engine/world/terrain_strip.h"

namespace engine {

void registerWorldTypes(io::TypeRegistry& registry) {
    registry.describeAll<Terrain, TerrainStrip, Scatter>();
}

} // namespace engine

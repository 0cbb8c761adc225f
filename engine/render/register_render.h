#pragma once
// The render data types as scene files name them: Camera, MeshRenderer, SkinnedMeshRenderer and Sign,
// with their fields ("mesh", "materials", "fieldOfView"...). The sky is not a component: the scene loader
// sets RenderSettings.

#include "engine/io/type_registry.h"

namespace engine {

void registerRenderTypes(io::TypeRegistry& registry);

} // namespace engine

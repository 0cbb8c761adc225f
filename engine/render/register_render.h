#pragma once
// The render data types as scene files name them: Camera, MeshRenderer, SkinnedMeshRenderer, Sign,
// MaterialLink and MaterialWhenShown, with their fields ("mesh", "materials", "fieldOfView"...). The
// sky is not a component: the scene loader sets RenderSettings.

#include "engine/io/type_registry.h"
#include "engine/render/particles.h"

namespace engine {

void registerRenderTypes(io::TypeRegistry& registry);

// The particle kinds as scene files name them ("Dust", "Sparks"...), for every field that holds one.
const io::detail::EnumNamesFor<ParticleKind>& particleKindNames();

} // namespace engine

/*
 * Registers the render components with the type registry and holds the particle kind names that
 * ParticleEmitter's description passes for its kind field.
 */
#include "engine/render/register_render.h"

#include "engine/render/camera.h"
#include "engine/render/material_link.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/point_light.h"
#include "engine/render/scene_sky.h"
#include "engine/render/sign.h"

namespace engine {

// Built on the first call and kept until the program ends, so the reference stays good. A new kind
// needs an entry here and a row in the looks table.
const io::detail::EnumNamesFor<ParticleKind>& particleKindNames() {
    static const io::detail::EnumNamesFor<ParticleKind> names = {
        {"Dust", ParticleKind::Dust},   {"Splash", ParticleKind::Splash},           {"Sparks", ParticleKind::Sparks},
        {"Smoke", ParticleKind::Smoke}, {"MuzzleFlash", ParticleKind::MuzzleFlash}, {"TyreSmoke", ParticleKind::TyreSmoke}};
    return names;
}

void registerRenderTypes(io::TypeRegistry& registry) {
    registry.describeAll<Camera, MeshRenderer, SkinnedMeshRenderer, SceneSky, ParticleEmitter, Sign, PointLight, MaterialLink,
                          MaterialWhenShown>();
}

} // namespace engine

#include "engine/render/register_render.h"

#include "engine/render/camera.h"
#include "engine/render/material_link.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/scene_sky.h"
#include "engine/render/sign.h"

namespace engine {

const io::detail::EnumNamesFor<ParticleKind>& particleKindNames() {
    static const io::detail::EnumNamesFor<ParticleKind> names = {
        {"Dust", ParticleKind::Dust},   {"Splash", ParticleKind::Splash},           {"Sparks", ParticleKind::Sparks},
        {"Smoke", ParticleKind::Smoke}, {"MuzzleFlash", ParticleKind::MuzzleFlash}, {"TyreSmoke", ParticleKind::TyreSmoke}};
    return names;
}

void registerRenderTypes(io::TypeRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("fog", &Camera::fog);

    const io::detail::EnumNamesFor<PrimitiveMesh> meshes = {{"None", PrimitiveMesh::None},         {"Cube", PrimitiveMesh::Cube},
                                                            {"Sphere", PrimitiveMesh::Sphere},     {"Capsule", PrimitiveMesh::Capsule},
                                                            {"Cylinder", PrimitiveMesh::Cylinder}, {"Plane", PrimitiveMesh::Plane}};
    registry.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &Renderer::mesh_, meshes)
        .field("materials", &Renderer::materials_)
        .field("model", &Renderer::model_)
        .field("modelMesh", &Renderer::meshName_);
    registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .field("mesh", &Renderer::mesh_, meshes)
        .field("materials", &Renderer::materials_)
        .field("model", &Renderer::model_)
        .field("modelMesh", &Renderer::meshName_)
        .field("rootBone", &SkinnedMeshRenderer::rootBone);
    registry.add<SceneSky>("SceneSky").field("material", &SceneSky::material);
    registry.add<ParticleEmitter>("ParticleEmitter")
        .field("kind", &ParticleEmitter::kind, particleKindNames())
        .field("rate", &ParticleEmitter::rate)
        .field("burstOnShow", &ParticleEmitter::burstOnShow);
    registry.describe<Sign>("Sign");
    registry.describe<MaterialLink>("MaterialLink");
    registry.describe<MaterialWhenShown>("MaterialWhenShown");
}

} // namespace engine

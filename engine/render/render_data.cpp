/*
 * Picks the main camera, projects world points into the window, and keeps cameras and renderers in
 * the engine's shared lists as they are shown and hidden. A renderer is entered both in its shown
 * list and in the RendererGrid, and every change of its materials here ends in lookChanged, so
 * that the grid does not go on using an old copy. The describe methods tie the members to their
 * scene field names.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_grid.h"
#include "engine/render/scene_sky.h"

namespace engine {

namespace {

// The list counter starts at the largest size_t so that it differs from the list's own count on
// the first Camera::main call, which then searches instead of returning the initial null.
struct ShownCameras {
    ShownList<Camera> list;
    Camera* main = nullptr;
    // What the kept main camera was found from.
    std::size_t listChanges = static_cast<std::size_t>(-1);
    std::uint64_t tagChanges = 0;
};

// Among the tagged cameras: those of the active scene first, each scene in scene order.
Camera* findMain(Engine& engine, const ShownList<Camera>& cameras) {
    Camera* best = nullptr;
    for (Camera* camera : cameras.items()) {
        const GameObject& object = camera->gameObject();
        if (!object.compareTag("MainCamera")) continue;
        if (!best) {
            best = camera;
            continue;
        }
        const GameObject& current = best->gameObject();
        const bool inActive = &object.scene() == &engine.activeScene();
        const bool currentInActive = &current.scene() == &engine.activeScene();
        // If just one of the two is in the active scene, that one wins whatever the order;
        // otherwise the earlier in scene order does.
        if (inActive != currentInActive ? inActive : comesBefore(object, current)) best = camera;
    }
    return best;
}

} // namespace

Camera* Camera::main(Engine& engine) {
    auto& cameras = engine.shared<ShownCameras>();
    // Searches again only when a counter differs from the one kept. A null result is kept as well,
    // so having no tagged camera does not cost a search per call.
    if (cameras.listChanges != cameras.list.changes() || cameras.tagChanges != engine.tagChanges()) {
        cameras.main = findMain(engine, cameras.list);
        cameras.listChanges = cameras.list.changes();
        cameras.tagChanges = engine.tagChanges();
    }
    return cameras.main;
}

// Turns the point into camera space, divides by depth, then maps -1..1 to pixels with y downwards.
// With a field of view of 90 and an 800 by 600 window, a local point (0, 5, 10) has ndc (0, 0.5)
// and lands at (400, 150). A point in front of the camera but outside the view still gets a
// position, beyond the window's edges.
std::optional<glm::vec2> Camera::worldToWindow(glm::vec3 point, glm::vec2 windowSize) const {
    // The camera looks along its +z with +x to the right and +y up, as the renderer draws it.
    const glm::vec3 local = glm::conjugate(transform().rotation()) * (point - transform().position());
    // The least depth of 0.001 holds even for a near clip of 0, which keeps the divisions by
    // local.z away from zero.
    if (local.z < std::max(nearClip, 0.001f) || windowSize.y <= 0.0f) return std::nullopt;
    // Half the view's height at depth 1; the field of view is the vertical one. The clamp keeps
    // the tangent positive and finite.
    const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float aspect = windowSize.x / windowSize.y;
    const glm::vec2 ndc(local.x / (local.z * halfHeight * aspect), local.y / (local.z * halfHeight));
    return glm::vec2((ndc.x + 1.0f) * 0.5f * windowSize.x, (1.0f - ndc.y) * 0.5f * windowSize.y);
}

const ShownList<Camera>& Camera::shown(Engine& engine) { return engine.shared<ShownCameras>().list; }
void Camera::joinShownLists() { engine().shared<ShownCameras>().list.add(*this); }
void Camera::leaveShownLists() { engine().shared<ShownCameras>().list.remove(*this); }

const ShownList<Renderer>& Renderer::shown(Engine& engine) { return engine.shared<ShownList<Renderer>>(); }
void Renderer::joinShownLists() {
    engine().shared<ShownList<Renderer>>().add(*this);
    RendererGrid::of(engine()).add(*this);
}
void Renderer::leaveShownLists() {
    engine().shared<ShownList<Renderer>>().remove(*this);
    RendererGrid::of(engine()).remove(*this);
}
void Renderer::transformMoved() { RendererGrid::of(engine()).moved(*this); }
void Renderer::lookChanged() {
    // Only a filed renderer has its mesh and material copied into a run. A pending one is read
    // when file() reaches it, so it needs no notice.
    if (filing_ == Filing::Filed) RendererGrid::of(engine()).moved(*this);
}

// The radius at scale 1, which the grid multiplies by the largest world scale: a cube scaled by 2
// gives 1.7322. A radius too small would let a visible mesh be culled. The final return serves
// only values outside the enum.
float boundingRadius(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::None: return 0.0f;
    case PrimitiveMesh::Cube: return 0.8661f;
    case PrimitiveMesh::Sphere: return 0.5f;
    case PrimitiveMesh::Capsule: return 1.0f;
    case PrimitiveMesh::Cylinder: return 1.1181f;
    case PrimitiveMesh::Plane: return 7.0711f;
    case PrimitiveMesh::Sheet: return 0.7072f;
    }
    return 1.0f;
}

void SceneSky::awake() {
    if (auto* settings = engine().service<RenderSettings>())
        settings->setSkybox(material);
    else
        Log::error(gameObject().path() + ": no render settings are installed for the scene's sky");
}

void Renderer::setMaterial(Asset<Material> main) {
    // Slot 0 is the main material; it is created if there is none, and the other slots stay as
    // they are.
    if (materials_.empty())
        materials_.push_back(std::move(main));
    else
        materials_.front() = std::move(main);
    lookChanged();
}

bool Renderer::setMaterial(size_t slot, Asset<Material> material) {
    // Unlike the overload above, this never adds a slot: it logs, changes nothing and returns
    // false.
    if (slot >= materials_.size()) {
        Log::error("the renderer on \"" + gameObject().path() + "\" has " + std::to_string(materials_.size()) +
                   " material slots; slot " + std::to_string(slot) + " does not exist");
        return false;
    }
    materials_[slot] = std::move(material);
    lookChanged();
    return true;
}

namespace {

const io::detail::EnumNamesFor<PrimitiveMesh>& primitiveMeshNames() {
    static const io::detail::EnumNamesFor<PrimitiveMesh> names = {
        {"None", PrimitiveMesh::None},       {"Cube", PrimitiveMesh::Cube},         {"Sphere", PrimitiveMesh::Sphere},
        {"Capsule", PrimitiveMesh::Capsule}, {"Cylinder", PrimitiveMesh::Cylinder}, {"Plane", PrimitiveMesh::Plane},
        {"Sheet", PrimitiveMesh::Sheet}};
    return names;
}

} // namespace

void Camera::describe(io::TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("fog", &Camera::fog);
}

// The fields belong to the Renderer base, and SkinnedMeshRenderer lists the same four, so a new
// shared field has to be added to both.
void MeshRenderer::describe(io::TypeBuilder<MeshRenderer>& type) {
    type.field("mesh", &Renderer::mesh_, primitiveMeshNames())
        .field("materials", &Renderer::materials_)
        .field("model", &Renderer::model_)
        .field("modelMesh", &Renderer::meshName_);
}

void SkinnedMeshRenderer::describe(io::TypeBuilder<SkinnedMeshRenderer>& type) {
    type.field("mesh", &Renderer::mesh_, primitiveMeshNames())
        .field("materials", &Renderer::materials_)
        .field("model", &Renderer::model_)
        .field("modelMesh", &Renderer::meshName_)
        .field("rootBone", &SkinnedMeshRenderer::rootBone);
}

void SceneSky::describe(io::TypeBuilder<SceneSky>& type) { type.field("material", &SceneSky::material); }

} // namespace engine

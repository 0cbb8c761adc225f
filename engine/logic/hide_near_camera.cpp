/*
 * Each late update measures ground distance from the main camera to the listed objects, where a
 * single one in range hides the whole list, and hidden_ keeps the last outcome so the object trees
 * are walked only when it flips.
 */
#include "engine/logic/hide_near_camera.h"

#include <glm/glm.hpp>

#include "engine/io/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sign.h"

namespace engine {

namespace {

float groundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

void setDrawnBelow(GameObject& object, bool drawn) {
    object.forEachBehaviour([drawn](Behaviour& b) {
        if (b.as<Renderer>() || b.as<Sign>()) b.setEnabled(drawn);
    });
    for (const auto& child : object.children()) setDrawnBelow(*child, drawn);
}

} // namespace

void HideNearCamera::lateUpdate() {
    const Camera* camera = Camera::main(engine());
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position();
    bool near = false;
    for (const auto& o : objects)
        if (const GameObject* object = o.get()) {
            // With the default distance of 7, a shown list hides below 7 m but a hidden one needs
            // every object at 7.75 m or more to return; at 7.4 m either state holds.
            const float limit = hidden_ ? distance + kShowMargin : distance;
            if (groundDistance(eye, object->transform().position()) < limit) near = true;
        }
    if (near != hidden_) setDrawn(!near);
}

void HideNearCamera::onDisable() {
    if (hidden_) setDrawn(true);
}

void HideNearCamera::setDrawn(bool drawn) {
    hidden_ = !drawn;
    for (const auto& o : objects)
        if (GameObject* object = o.get()) setDrawnBelow(*object, drawn);
}

void HideNearCamera::describe(io::TypeBuilder<HideNearCamera>& type) {
    SCENE_REQUIRED(type, objects);
    SCENE_FIELDS(type, distance);
}

} // namespace engine

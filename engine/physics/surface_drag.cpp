/*
 * Looks up drag on the ground collider's own object; a SurfaceDrag on a parent is not found, and
 * missing ground gives 0.
 */
#include "engine/physics/surface_drag.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"

namespace engine {

void SurfaceDrag::describe(io::TypeBuilder<SurfaceDrag>& type) {
    SCENE_RANGED(type, drag, 0.0f, 1.0f);
}

float surfaceDrag(const Collider* ground) {
    if (!ground) return 0.0f;
    const auto* surface = ground->gameObject().getComponent<SurfaceDrag>();
    return surface ? surface->drag : 0.0f;
}

} // namespace engine

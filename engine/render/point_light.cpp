/*
 * Describes a point light's colour, intensity and range to the type registry, the last two with
 * bounds, and keeps the engine's shared list of shown lights as they join and leave.
 */
#include "engine/render/point_light.h"

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

void PointLight::describe(io::TypeBuilder<PointLight>& type) {
    SCENE_FIELDS(type, color);
    SCENE_RANGED(type, intensity, 0.0f, 20.0f);
    SCENE_RANGED(type, range, 0.1f, 200.0f);
}

const ShownList<PointLight>& PointLight::shown(Engine& engine) { return engine.shared<ShownList<PointLight>>(); }
void PointLight::joinShownLists() { engine().shared<ShownList<PointLight>>().add(*this); }
void PointLight::leaveShownLists() { engine().shared<ShownList<PointLight>>().remove(*this); }

} // namespace engine

#include "engine/physics/trigger_event.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/surface.h"

namespace engine {

void TriggerEvent::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tag)) return;
    if (once && fired_) return;
    fired_ = true;
    onEnter.invoke();
}

void TriggerEvent::describe(io::TypeBuilder<TriggerEvent>& type) {
    SCENE_FIELDS(type, tag, once, onEnter);
}

void Surface::describe(io::TypeBuilder<Surface>& type) {
    SCENE_RANGED(type, drag, 0.0f, 1.0f);
}

float surfaceDrag(const Collider* ground) {
    if (!ground) return 0.0f;
    const auto* surface = ground->gameObject().getComponent<Surface>();
    return surface ? surface->drag : 0.0f;
}

} // namespace engine

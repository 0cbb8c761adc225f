/*
 * Invokes onEnter when a collider with the right tag enters, at most one time if once is set.
 */
#include "engine/physics/trigger_event.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"

namespace engine {

void TriggerEvent::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tag)) return;
    if (once && fired_) return;
    // Set before invoking, so an entry caused by onEnter itself cannot fire it twice.
    fired_ = true;
    onEnter.invoke();
}

void TriggerEvent::describe(io::TypeBuilder<TriggerEvent>& type) {
    SCENE_FIELDS(type, tag, once, onEnter);
}

} // namespace engine

/*
 * Counts tagged colliders entering and leaving, and switches the objects only when the count
 * leaves or reaches zero, so a second visitor changes nothing.
 */
#include "engine/physics/show_while_inside.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"

namespace engine {

void ShowWhileInside::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tag)) return;
    if (inside_++ == 0) showObjects(true);
}

void ShowWhileInside::onTriggerExit(Collider& other) {
    // An exit at zero is ignored, since onDisable may have reset the count before it.
    if (!other.gameObject().compareTag(tag) || inside_ == 0) return;
    if (--inside_ == 0) showObjects(false);
}

void ShowWhileInside::showObjects(bool shown) {
    for (const auto& o : objects)
        if (GameObject* object = o.get()) object->setActive(shown);
}

void ShowWhileInside::describe(io::TypeBuilder<ShowWhileInside>& type) {
    SCENE_REQUIRED(type, objects);
    SCENE_FIELDS(type, tag);
}

} // namespace engine

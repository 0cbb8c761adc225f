/*
 * Polls the watched objects on each update until all are down, then switches its two lists and
 * latches done_.
 */
#include "engine/logic/show_when_all_down.h"

#include "engine/io/type_registry.h"

namespace engine {

bool ShowWhenAllDown::allDown() const {
    // Otherwise the loop would be skipped and an empty list would fire on the first update.
    if (watched.empty()) return false;
    for (const auto& w : watched)
        if (const GameObject* o = w.get(); o && !o->destroyRequested() && o->activeSelf()) return false;
    return true;
}

void ShowWhenAllDown::update() {
    if (done_ || !allDown()) return;
    done_ = true;
    // Hiding comes first, so an object in both lists ends up active.
    for (const auto& o : hide)
        if (GameObject* object = o.get()) object->setActive(false);
    for (const auto& o : show)
        if (GameObject* object = o.get()) object->setActive(true);
}

void ShowWhenAllDown::describe(io::TypeBuilder<ShowWhenAllDown>& type) {
    SCENE_REQUIRED(type, watched);
    SCENE_FIELDS(type, show, hide);
}

} // namespace engine

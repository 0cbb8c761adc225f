#include "game/course/crawl.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/soldier/player_controller.h"

namespace game {

void Crawl::onTriggerStay(engine::Collider& other) { request(other, true); }

// Leaving any crawl volume ends the request, even inside an overlapping one: that one sets it again on
// its next step.
void Crawl::onTriggerExit(engine::Collider& other) { request(other, false); }

void Crawl::request(engine::Collider& other, bool inside) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* player = controllerOf(*this, other, noController_);
    if (!player) return;
    player->crawl_bool = inside;
    setAllShown(ExtraBtns, !inside);
}

void Crawl::describe(engine::io::TypeBuilder<Crawl>& type) {
    SCENE_FIELDS(type, ExtraBtns);
}

} // namespace game

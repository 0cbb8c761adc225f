/*
 * Small helpers that zones call from their callbacks; the only memory between calls is the
 * ErrorOnce that the caller passes in.
 */
#include "game/course/zone_support.h"

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "game/soldier/player_controller.h"

namespace game {

void ErrorOnce::write(const engine::Component& owner, std::string_view what) {
    // The flag belongs to the object, not to the text: after one line, a different fault written
    // through the same ErrorOnce is dropped too.
    if (written_) return;
    written_ = true;
    engine::Log::error(fmt::format("{}: {}", owner.gameObject().path(), what));
}

PlayerController* controllerOf(const engine::Component& zone, engine::Collider& other, ErrorOnce& fault) {
    if (auto* player = other.gameObject().getComponent<PlayerController>()) return player;
    fault.write(zone, fmt::format("{} is tagged \"Player\" but carries no PlayerController", other.gameObject().path()));
    return nullptr;
}

bool hasMovementInput(const PlayerController& player) {
    const auto* character = player.character();
    if (!character) return false;
    const glm::vec2 input = character->input();
    // Comparing the squared length spares a square root; 1e-10 corresponds to a push of 0.00001.
    return input.x * input.x + input.y * input.y >= 1e-10f;
}

void setAllShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (auto* o = object.get()) o->setActive(shown);
}

} // namespace game

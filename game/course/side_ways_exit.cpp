/*
 * Closes the sideways mode in a single trigger event: the request goes off, pipe and hurdle swap
 * visibility, and the exit deactivates its own object last. An unset reference costs an error
 * line, and the other steps still run.
 */
#include "game/course/side_ways_exit.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/common/game_services.h"
#include "game/soldier/player_controller.h"

namespace game {

void SideWaysExit::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (gameObject().name() != "SideWaysExit") return;
    if (auto* player = player_.get())
        player->PipHoriInput_bool = false;
    else
        MISSING_REFERENCE(player_);
    SET_SHOWN(SidewayObj, false);
    SET_SHOWN(Hurdle_, true);
    gameObject().setActive(false);
}

void SideWaysExit::describe(engine::io::TypeBuilder<SideWaysExit>& type) {
    SCENE_REQUIRED(type, SidewayObj, Hurdle_);
    SCENE_FIELDS(type, player_);
}

} // namespace game

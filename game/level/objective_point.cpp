/*
 * Passes the player's arrival to GameController::LevelCompleted(), which runs the rest of the
 * ending.
 */
#include "game/level/objective_point.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/common/game_services.h"
#include "game/level/game_controller.h"

namespace game {

void ObjectivePoint::onTriggerEnter(engine::Collider& other) {
    // The tag is read from the object that carries the collider, so a collider on an untagged
    // child does not count.
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* controller = game_controller.get())
        controller->LevelCompleted();
    else
        MISSING_REFERENCE(game_controller);
}

void ObjectivePoint::describe(engine::io::TypeBuilder<ObjectivePoint>& type) {
    SCENE_REQUIRED(type, game_controller);
}

} // namespace game

#include "game/level/objective_point.h"

#include "engine/physics/collider.h"
#include "game/common/game_services.h"
#include "game/level/game_controller.h"

namespace game {

void ObjectivePoint::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* controller = game_controller.get())
        controller->LevelCompleted();
    else
        missingReference(*this, "game_controller");
}

} // namespace game

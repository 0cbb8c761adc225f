/*
 * Registers the four level behaviours in a single call; one missing from this list is not
 * registered here.
 */
#include "game/level/register_level.h"

#include "engine/io/type_registry.h"
#include "game/level/game_controller.h"
#include "game/level/level_objectives_manager.h"
#include "game/level/objective_point.h"
#include "game/level/timer.h"

namespace game {

void registerLevelTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<GameController, Timer, LevelObjectivesManager, ObjectivePoint>();
}

} // namespace game

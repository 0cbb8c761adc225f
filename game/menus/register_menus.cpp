/*
 * Hands the menu behaviours to the type registry in a single call, so that scene files can name
 * them.
 */
#include "game/menus/register_menus.h"

#include "engine/io/type_registry.h"
#include "game/menus/car_selection_script.h"
#include "game/menus/home.h"
#include "game/menus/level_complete_script.h"
#include "game/menus/loading.h"
#include "game/menus/mission_selection.h"
#include "game/menus/reload_lvl.h"

namespace game {

// A new menu behaviour has to be added to this list, or it is not registered here.
void registerMenusTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<Loading, Home, ReloadLvl, CarSelectionScript, MissionSelection_training,
                          MissionSelection_Driving, MissionSelection_shooting, LevelCompleteScript>();
}

} // namespace game

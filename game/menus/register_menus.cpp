/*
 * Binds each menu behaviour to the name under which scene files refer to it. The string is
 * separate from the C++ name, so renaming a class need not touch the scenes, but changing the
 * string does.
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

void registerMenusTypes(engine::io::TypeRegistry& registry) {
    registry.describe<Loading>("Loading");
    registry.describe<Home>("Home");
    // ReloadLvl has no describe function, so it is added by name alone.
    registry.add<ReloadLvl>("ReloadLvl");
    registry.describe<CarSelectionScript>("CarSelectionScript");
    registry.describe<MissionSelection_training>("MissionSelection_training");
    registry.describe<MissionSelection_Driving>("MissionSelection_Driving");
    registry.describe<MissionSelection_shooting>("MissionSelection_shooting");
    registry.describe<LevelCompleteScript>("LevelCompleteScript");
}

} // namespace game

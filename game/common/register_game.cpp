/*
 * Hands one type registry to the eight subsystems in turn, each of which adds its own behaviours
 * to it. A new subsystem needs its call here as well, or its types stay unknown to that registry.
 */
#include "game/common/register_game.h"

#include "game/economy/register_economy.h"
#include "game/host/register_host.h"
#include "game/level/register_level.h"
#include "game/menus/register_menus.h"
#include "game/records/register_records.h"
#include "game/course/register_course.h"
#include "game/soldier/register_soldier.h"
#include "game/vehicles/register_vehicles.h"

namespace game {

void registerGameTypes(engine::io::TypeRegistry& registry) {
    registerHostTypes(registry);
    registerLevelTypes(registry);
    registerEconomyTypes(registry);
    registerMenusTypes(registry);
    registerSoldierTypes(registry);
    registerCourseTypes(registry);
    registerVehiclesTypes(registry);
    registerRecordsTypes(registry);
}

} // namespace game

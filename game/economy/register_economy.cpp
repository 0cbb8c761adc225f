/*
 * Passes the economy behaviours to the registry in one describeAll call; a new economy type joins
 * that list.
 */
#include "game/economy/register_economy.h"

#include "engine/io/type_registry.h"
#include "game/economy/change_skin.h"
#include "game/economy/current_cash.h"
#include "game/economy/items.h"

namespace game {

void registerEconomyTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<Items_, CurrentCash, ChangeSkin>();
}

} // namespace game

/*
 * Ties each economy behaviour to the name scene files use for it; changing a string here breaks
 * the scenes that use it.
 */
#include "game/economy/register_economy.h"

#include "engine/io/type_registry.h"
#include "game/economy/change_skin.h"
#include "game/economy/current_cash.h"
#include "game/economy/items.h"

namespace game {

void registerEconomyTypes(engine::io::TypeRegistry& registry) {
    registry.describe<Items_>("Items_");
    registry.describe<CurrentCash>("CurrentCash");
    registry.describe<ChangeSkin>("ChangeSkin");
}

} // namespace game

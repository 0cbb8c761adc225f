#include "game/common/register_game.h"

#include "game/host/register_host.h"
#include "game/level/register_level.h"

namespace game {

void registerGameTypes(engine::io::TypeRegistry& registry) {
    registerHostTypes(registry);
    registerLevelTypes(registry);
}

} // namespace game

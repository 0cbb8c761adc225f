#include "game/records/register_records.h"

#include "engine/io/type_registry.h"
#include "game/records/ghost_runner.h"
#include "game/records/run_clock.h"

namespace game {

void registerRecordsTypes(engine::io::TypeRegistry& registry) {
    registry.describe<RunClock>("RunClock");
    registry.describe<GhostRunner>("GhostRunner");
}

} // namespace game

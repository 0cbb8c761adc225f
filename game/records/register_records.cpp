/*
 * Describes the records' behaviours to the type registry in one call; a new behaviour has to join
 * this list to be registered here.
 */
#include "game/records/register_records.h"

#include "engine/io/type_registry.h"
#include "game/records/ghost_runner.h"
#include "game/records/mission_list_records.h"
#include "game/records/mode_stars.h"
#include "game/records/record_panel.h"
#include "game/records/run_clock.h"
#include "game/records/stats_page.h"

namespace game {

void registerRecordsTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<RunClock, GhostRunner, RecordPanel, MissionListRecords, ModeStars, StatsPage>();
}

} // namespace game

/*
 * Fills the record panels of a mission list once, at start: it takes the buttons and mode from the
 * MissionSelection beside it, reads each mission's record from the saved state and sets the
 * panel's text and star sprites. A button, panel or child that is absent is skipped quietly; only
 * a lack of the MissionSelection is logged.
 */
#include "game/records/mission_list_records.h"

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/menus/mission_selection.h"
#include "game/records/record_book.h"

namespace game {

void MissionListRecords::start() {
    const auto* list = getComponent<MissionSelection>();
    if (!list) {
        engine::Log::error(gameObject().path() + ": MissionListRecords needs the list's MissionSelection on its object");
        return;
    }
    const auto& store = prefs(engine());
    for (size_t index = 0; index < list->Buttons.size() && index < 10; ++index) {
        const engine::GameObject* button = list->Buttons[index].get();
        engine::GameObject* panel = button ? button->findChild("Record") : nullptr;
        if (!panel) continue;
        // Buttons count from 0 and missions from 1, so the button at index 2 shows mission 3.
        const MissionRecord record = readMissionRecord(store, list->mode(), static_cast<int>(index) + 1);
        panel->setActive(record.completed());
        if (!record.completed()) continue;
        if (engine::GameObject* best = panel->findChild("Best"))
            if (auto* text = best->getComponent<engine::Text>()) text->text = raceTimeText(record.bestSeconds());
        // With two stars won, slots 1 and 2 get wonStar and slot 3 emptyStar.
        for (int star = 1; star <= 3; ++star)
            if (engine::GameObject* slot = panel->findChild(fmt::format("Star{}", star)))
                if (auto* image = slot->getComponent<engine::Image>()) image->sprite = star <= record.stars ? wonStar : emptyStar;
    }
}

void MissionListRecords::describe(engine::io::TypeBuilder<MissionListRecords>& type) { SCENE_FIELDS(type, wonStar, emptyStar); }

} // namespace game

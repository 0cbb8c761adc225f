/*
 * Prepares a level scene once, in start(), from the saved ModeValue and the mission number stored
 * under that mode's key. Training and driving missions get their objective set and sky, and
 * driving missions also get the vehicle placed; for another mode the scene stays as it was built.
 * A mission without an objective set stops the set-up before the sky or vehicle is touched.
 */
#include "game/level/level_objectives_manager.h"

#include <array>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "game/common/game_modes.h"
#include "game/common/game_services.h"

namespace game {

// Missions count from 1 and the table from 0: mission 6 reads sky[5] and reuses sky 1. The range
// test comes before the lookup, so mission 10 gives -1.
int LevelObjectivesManager::trainingSky(int mission) {
    static constexpr std::array<int, 9> sky = {0, 1, 2, 3, 4, 1, 6, 7, 4};
    return mission >= 1 && mission <= 9 ? sky[static_cast<size_t>(mission - 1)] : -1;
}

int LevelObjectivesManager::drivingSky(int mission) {
    static constexpr std::array<int, 10> sky = {0, 1, 2, 3, 4, 7, 6, 7, 0, 1};
    return mission >= 1 && mission <= 10 ? sky[static_cast<size_t>(mission - 1)] : -1;
}

void LevelObjectivesManager::start() {
    auto& store = prefs(engine());
    const GameMode* mode = findMode(store.getString("ModeValue"));
    if (mode == &trainingMode()) {
        const int mission = store.getInt(mode->levelKey);
        if (!switchObjectives(mission, true)) return;
        if (int sky = trainingSky(mission); sky >= 0) setSky(sky);
    } else if (mode == &drivingMode()) {
        const int mission = store.getInt(mode->levelKey);
        if (!switchObjectives(mission, false)) return;
        // The vehicle depends on this test too: driving mission 11 has no sky entry, so the
        // vehicle also stays where the scene put it.
        if (int sky = drivingSky(mission); sky >= 0) {
            setSky(sky);
            placeVehicle(mission);
        }
    }
}

// Returns false only for a mission outside 1 to the list's size, and then nothing has been
// switched. An empty entry is reported but still gives true.
bool LevelObjectivesManager::switchObjectives(int mission, bool showNumber) {
    if (mission < 1 || mission > static_cast<int>(Level_Objectives.size())) {
        engine::Log::error(fmt::format("{}: mission {} has no objective set (the scene has {}); the level keeps its set-up",
                                       gameObject().path(), mission, Level_Objectives.size()));
        return false;
    }
    auto& chosen = Level_Objectives[static_cast<size_t>(mission - 1)];
    for (size_t i = 0; i < Level_Objectives.size(); ++i) {
        if (auto* entry = Level_Objectives[i].get())
            entry->setActive(false);
        else
            missingReference(*this, fmt::format("Level_Objectives[{}]", i));
        // Must follow the switch-off within the pass: with mission 2, the pass for i = 1 turns the
        // chosen set off and this line turns it on again. It also ends up on if its object is
        // listed twice.
        if (auto* on = chosen.get()) on->setActive(true);
        if (showNumber)
            if (auto* label = LevelNoText.get()) label->text = decimalText(mission);
    }
    return true;
}

// Callers must rule out -1 first, as only the upper bound is checked here. Both tables go up to
// index 7, so eight skyboxes cover every mission.
void LevelObjectivesManager::setSky(int index) {
    if (index >= static_cast<int>(skyboxes.size())) {
        engine::Log::error(fmt::format("{}: no sky at index {} (skyboxes holds {})", gameObject().path(), index, skyboxes.size()));
        return;
    }
    if (auto* settings = engine().service<engine::RenderSettings>())
        settings->setSkybox(skyboxes[static_cast<size_t>(index)]);
    else
        engine::Log::error("no render settings are installed; the sky stays as it is");
}

void LevelObjectivesManager::placeVehicle(int mission) {
    const size_t index = static_cast<size_t>(mission - 1);
    engine::GameObject* marker = index < suvPositions.size() ? suvPositions[index].get() : nullptr;
    engine::GameObject* vehicle = suv.get();
    if (!vehicle) {
        MISSING_REFERENCE(suv);
        return;
    }
    // Vehicle and marker are both checked before the first change, so the vehicle never gets a new
    // position without the matching rotation.
    if (!marker) {
        missingReference(*this, fmt::format("suvPositions[{}]", index));
        return;
    }
    vehicle->transform().setPosition(marker->transform().position());
    vehicle->transform().setLocalEulerAngles(marker->transform().localEulerAngles());
}

void LevelObjectivesManager::describe(engine::io::TypeBuilder<LevelObjectivesManager>& type) {
    SCENE_REQUIRED(type, Level_Objectives);
    SCENE_FIELDS(type, skyboxes, suv, suvPositions, LevelNoText);
}

} // namespace game

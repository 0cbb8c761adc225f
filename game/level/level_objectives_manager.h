#pragma once
// LevelObjectivesManager: sets a level scene up for the chosen mission: its objective set on and the
// others off, the mission's sky, and in driving missions the vehicle at the mission's start marker.

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/ui/text.h"

namespace game {

class LevelObjectivesManager : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "LevelObjectivesManager";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<LevelObjectivesManager>& type);

    std::vector<engine::Ref<engine::GameObject>> Level_Objectives; // entry 0 is mission 1
    std::vector<engine::Asset<engine::Material>> skyboxes;
    engine::Ref<engine::GameObject> suv;
    std::vector<engine::Ref<engine::GameObject>> suvPositions; // entry 0 is driving mission 1
    engine::Ref<engine::Text> LevelNoText;                     // optional

    void start() override;

    // The sky of a mission (an index into skyboxes), or -1 when the mission keeps the scene's sky.
    static int trainingSky(int mission);
    static int drivingSky(int mission);

private:
    bool switchObjectives(int mission, bool showNumber);
    void setSky(int index);
    void placeVehicle(int mission);
};

} // namespace game

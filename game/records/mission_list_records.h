#pragma once
// MissionListRecords: on a mission list, each completed mission's button shows its best time and the
// stars it has won. It sits beside the list's MissionSelection and reads its buttons and mode; each
// button's "Record" child holds a "Best" text and "Star1" to "Star3" images, hidden for a mission never
// completed.

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class MissionListRecords : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "MissionListRecords";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<MissionListRecords>& type);

    engine::Asset<engine::Sprite> wonStar;
    engine::Asset<engine::Sprite> emptyStar;

    void start() override;
};

} // namespace game

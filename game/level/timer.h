#pragma once
// Timer: the level's clock. It resets the outcome keys, takes the time limit of the current mode and
// mission, counts down in game time on its display, and fails the level with a time-out at 0 : 0.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class GameController;

class Timer : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "Timer";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Timer>& type);

    float minutes = 0.0f;
    float seconds = 0.0f;
    float miliseconds = 0.0f; // hundredths, falling from 100 towards 0 in one second
    engine::Ref<GameController> game_contr;

    void start() override;
    void update() override;

    // Takes seconds off the clock (a driving recovery's cost); what would go below 0 : 0 stops there,
    // and the level fails in the next countdown. The run's time beside the clock counts what it lost.
    void takeSeconds(float lost);

    // The time limit in minutes of a mode's mission, or 0 when the mission has none.
    static int limitMinutes(const std::string& mode, int mission);
};

} // namespace game

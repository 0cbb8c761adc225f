#pragma once
// ScenarioFlow: a scenario script of tests/scenarios played in-process on the real scene files, so a
// test can look into the running game between frames (the animator's states, the particles in the
// air) where the script's expectations cannot.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/cli/game_runtime.h"
#include "engine/core/log.h"
#include "tests/support/temp_store.h"

namespace app::testing {

class ScenarioFlow {
public:
    // `settingsJson`, when given, is the player's settings file of the run.
    explicit ScenarioFlow(const std::string& scriptName, const std::string& settingsJson = "");

    // Plays the script to its end, calling `afterFrame` with the script's clock after every frame;
    // returns how many of its expectations failed (-1 when it could not start).
    int play(const std::function<void(double seconds)>& afterFrame = {});

    GameRuntime& runtime() { return *runtime_; }

private:
    engine::LogCapture log_;
    engine::testing::TempStore temp_;
    std::filesystem::path script_;
    std::unique_ptr<GameRuntime> runtime_;
};

} // namespace app::testing

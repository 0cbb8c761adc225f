/*
 * Runs a scenario script against a real game runtime inside the test process. The constructor
 * builds the runtime on a store in a temporary folder; play then loads and validates the script,
 * loads scene 0 and steps the engine at 60 frames a second. Each turn runs the due script lines
 * before the frame and then hands the frame's end time to the callback.
 */
#include "tests/app/script/scenario_flow.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "app/script/script_runner.h"

namespace app::testing {

namespace {
std::filesystem::path assetsDir() {
    const char* env = std::getenv("BOOTCAMP_ASSETS");
    return env ? env : "assets";
}
} // namespace

ScenarioFlow::ScenarioFlow(const std::string& scriptName, const std::string& settingsJson)
    : script_(std::filesystem::path(SCENARIO_DIR) / scriptName) {
    RuntimeOptions options;
    options.assets = assetsDir();
    options.storeFile = temp_.dir / "flow.db";
    options.keepSoundHistory = true;
    // Written before the runtime is built, so that the file is there when it starts.
    if (!settingsJson.empty()) std::ofstream(engine::settingsFileBeside(options.storeFile)) << settingsJson;
    runtime_ = std::make_unique<GameRuntime>(options);
}

int ScenarioFlow::play(const std::function<void(double seconds)>& afterFrame) {
    if (!runtime_->ready()) {
        ADD_FAILURE() << runtime_->error();
        return -1;
    }
    std::string error;
    auto script = loadScript(script_, error);
    if (!script) {
        ADD_FAILURE() << error;
        return -1;
    }
    ScriptRunner runner(std::move(*script), script_.string(),
                        {runtime_->engine(), runtime_->registry(), runtime_->input(), runtime_->store(), log_});
    if (!runner.validate(error) || !runtime_->engine().scenes().loadByIndex(0)) {
        ADD_FAILURE() << error;
        return -1;
    }
    const double frame = 1.0 / 60.0;
    for (long i = 0; !runner.done() && !runner.quitRequested(); ++i) {
        // Multiplied from the frame count rather than summed, so rounding errors do not pile up:
        // frame 120 starts at 2 s.
        const double now = static_cast<double>(i) * frame;
        runner.runDue(now);
        if (runner.quitRequested()) break;
        runtime_->engine().runFrame(frame);
        if (afterFrame) afterFrame(now + frame);
    }
    return runner.failures();
}

} // namespace app::testing

// The soldier's scenario run on the real "GamePlay" scene: after the walk, jump, roll and sprint of
// its script, his animator's state history shows each move, in the order he made them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "engine/anim/animator.h"
#include "tests/support/temp_store.h"

namespace {

// Plays a scenario file frame by frame through a full game runtime, then reads what the animator
// recorded. The assets come from BOOTCAMP_ASSETS or, when that is unset, from "assets" under the
// working directory, and the store is a temporary file. The script is loaded and validated before
// the first scene is loaded, so a bad script stops the test before a frame is run.
std::filesystem::path assetsDir() {
    const char* env = std::getenv("BOOTCAMP_ASSETS");
    return env ? env : "assets";
}

TEST(SoldierFlow, TheScenarioWalksRunsJumpsAndRollsThroughTheAnimatorStates) {
    engine::LogCapture log;
    engine::testing::TempStore temp;
    app::RuntimeOptions options;
    options.assets = assetsDir();
    options.storeFile = temp.dir / "flow.db";
    options.keepSoundHistory = true;
    app::GameRuntime runtime(options);
    ASSERT_TRUE(runtime.ready()) << runtime.error();
    std::string error;
    const auto file = std::filesystem::path(SCENARIO_DIR) / "soldier_walk_jump_roll_sprint.script";
    auto script = app::loadScript(file, error);
    ASSERT_TRUE(script) << error;
    app::ScriptRunner runner(std::move(*script), file.string(),
                             {runtime.engine(), runtime.registry(), runtime.input(), runtime.store(), log});
    ASSERT_TRUE(runner.validate(error)) << error;
    ASSERT_TRUE(runtime.engine().scenes().loadByIndex(0));
    const double frame = 1.0 / 60.0;
    // Time is the frame number times the step, not a running sum, so rounding errors don't pile
    // up. Lines that are due run before their frame, so the frame sees their input; after a quit
    // no further frame is run.
    for (long i = 0; !runner.done() && !runner.quitRequested(); ++i) {
        runner.runDue(static_cast<double>(i) * frame);
        if (runner.quitRequested()) break;
        runtime.engine().runFrame(frame);
    }
    EXPECT_EQ(runner.failures(), 0);
    auto* player = runtime.engine().findActiveObject("Player");
    ASSERT_NE(player, nullptr);
    auto* animator = player->getComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    std::vector<std::string> states;
    for (const auto& s : animator->stateHistory()) states.push_back(s.state);
    // A state that was not entered gives states.size(), which is past every real index. The
    // presence loop is therefore needed: with Roll missing, "Jump before Roll" alone would still
    // pass.
    auto firstOf = [&](const std::string& name) { return std::find(states.begin(), states.end(), name) - states.begin(); };
    for (const char* name : {"Walk", "Run", "Jump", "Air", "Land", "Roll", "Sprint"})
        EXPECT_LT(firstOf(name), static_cast<long>(states.size())) << name << " in " << ::testing::PrintToString(states);
    EXPECT_LT(firstOf("Walk"), firstOf("Run"));
    EXPECT_LT(firstOf("Run"), firstOf("Jump"));
    EXPECT_LT(firstOf("Jump"), firstOf("Roll"));
    EXPECT_LT(firstOf("Roll"), firstOf("Sprint"));
}

} // namespace

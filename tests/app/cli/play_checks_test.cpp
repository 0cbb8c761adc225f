// What `play` checks of its start scene before the run, on the real level scenes: the scene builds,
// holds the mission asked for, and for a course map has that mission's route.
#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "app/cli/play_checks.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

TEST(StartScene, TheSceneMustHoldTheMissionAndTheOverviewItsRoute) {
    engine::testing::QuietLog quiet;
    engine::testing::TempStore temp;
    app::RuntimeOptions runtimeOptions;
    const char* assets = std::getenv("BOOTCAMP_ASSETS");
    runtimeOptions.assets = assets ? assets : "assets";
    runtimeOptions.storeFile = temp.dir / "checks.db";
    app::GameRuntime runtime(runtimeOptions);
    ASSERT_TRUE(runtime.ready()) << runtime.error();

    struct Case {
        const char* scene;
        std::optional<int> mission;
        bool overview;
        const char* says; // "" when the run may start
    };
    const Case cases[] = {
        {"GamePlay", 10, false, ""},
        {"TowerScene", 2, false, ""},
        {"TowerScene", 3, false, "--mission 3: the scene \"TowerScene\" holds 2 objective sets (missions 1 to 2)"},
        {"DrivingScene", 5, true, ""},
        {"GamePlay", std::nullopt, true, ""},
        {"Home", std::nullopt, true, "--overview shows a mission's route, and the scene \"Home\" has none"},
        {"Garage", std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        app::PlayOptions options;
        options.scene = c.scene;
        options.mission = c.mission;
        options.overview = c.overview;
        EXPECT_EQ(app::checkStartScene(runtime.engine(), options), c.says);
    }
    EXPECT_EQ(runtime.engine().scenes().activeSceneName(), "") << "the checks start nothing";
}

} // namespace

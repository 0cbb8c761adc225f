// The tower's yard on the real "TowerScene": a soldier who sprints off the top of the tower, to either
// side or off its back, lands inside the fence around it, from where he can walk to its foot and climb
// again, never in a fenced field he cannot leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/game_runtime.h"
#include "engine/core/log.h"
#include "game/level/game_controller.h"
#include "packages/character/third_person_controller.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(TowerYard, ASprintOffTheTopLandsInsideTheFenceAroundTheTower) {
    engine::testing::QuietLog quiet;
    const char* assets = std::getenv("BOOTCAMP_ASSETS");
    for (glm::vec2 stick : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1)}) {
        SCOPED_TRACE("stick (" + std::to_string(stick.x) + ", " + std::to_string(stick.y) + ")");
        engine::testing::TempStore temp;
        app::RuntimeOptions options;
        options.assets = assets ? assets : "assets";
        options.storeFile = temp.dir / "yard.db";
        app::GameRuntime runtime(options);
        ASSERT_TRUE(runtime.ready()) << runtime.error();
        runtime.store().setString("ModeValue", "TrainingMode");
        runtime.store().setInt("Level_training", 2);
        runtime.store().setInt("tutorial", 1);
        engine::Engine& engine = runtime.engine();
        ASSERT_TRUE(engine.scenes().load("TowerScene"));
        engine.runFrame(kFrame);
        auto* level = engine.activeScene().findFirst<game::GameController>();
        ASSERT_NE(level, nullptr);
        level->ObjectiveDialogueOk_Button_Click();
        engine.runFrame(kFrame);
        auto* soldier = engine.activeScene().findFirst<packages::ThirdPersonController>();
        ASSERT_NE(soldier, nullptr);
        soldier->respawn({0.0f, 12.0f, 40.0f}); // on the last part, below the summit's point
        for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);

        // The camera still looks along +z, so the stick's axes are the world's.
        runtime.input().setAxisHold("Horizontal", stick.x);
        runtime.input().setAxisHold("Vertical", stick.y);
        runtime.input().keyDown(engine::Key::LeftShift);
        engine.runFrame(kFrame);
        runtime.input().keyUp(engine::Key::LeftShift);
        // Where he first stands on the ground again.
        glm::vec3 feet = soldier->transform().position();
        for (int i = 0; i < 240 && !(feet.y < 0.05f && soldier->isGrounded()); ++i) {
            engine.runFrame(kFrame);
            feet = soldier->transform().position();
        }
        ASSERT_LT(feet.y, 0.05f) << "he is down on the ground";
        // Inside the yard's fences, as the scene places them.
        const auto fence = [&](const char* name) {
            engine::GameObject* o = engine.activeScene().findByPath(std::string("Objectives/Mission2/Course/") + name);
            return o ? o->transform().position() : glm::vec3(NAN);
        };
        EXPECT_GT(feet.x, fence("FenceTowerWest").x) << "x " << feet.x;
        EXPECT_LT(feet.x, fence("FenceTowerEast").x) << "x " << feet.x;
        EXPECT_LT(feet.z, fence("FenceTowerNorth").z) << "z " << feet.z;
    }
}

} // namespace

// The tower on the real "TowerScene": rails along both sides of every floor hold a soldier who runs
// sideways on it, and one who sprints off the back of the top lands inside the fence around the tower,
// from where he can walk to its foot and climb again, never in a fenced field he cannot leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/cli/game_runtime.h"
#include "engine/core/log.h"
#include "game/level/game_controller.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TowerRun {
    engine::testing::TempStore temp;
    std::unique_ptr<app::GameRuntime> runtime;
    // Refs, not pointers: a run that ends the level (the flag on the top) unloads them with the scene.
    engine::Ref<packages::ThirdPersonController> soldier;
    engine::Ref<packages::ThirdPersonCamera> camera;

    // The tower's level with the objective confirmed; false (and a failure) when it cannot start.
    bool start() {
        const char* assets = std::getenv("BOOTCAMP_ASSETS");
        app::RuntimeOptions options;
        options.assets = assets ? assets : "assets";
        options.storeFile = temp.dir / "yard.db";
        runtime = std::make_unique<app::GameRuntime>(options);
        if (!runtime->ready()) {
            ADD_FAILURE() << runtime->error();
            return false;
        }
        runtime->store().setString("ModeValue", "TrainingMode");
        runtime->store().setInt("Level_training", 2);
        runtime->store().setInt("tutorial", 1);
        engine::Engine& engine = runtime->engine();
        if (!engine.scenes().load("TowerScene")) return false;
        engine.runFrame(kFrame);
        auto* level = engine.activeScene().findFirst<game::GameController>();
        if (!level) return false;
        level->ObjectiveDialogueOk_Button_Click();
        engine.runFrame(kFrame);
        soldier = engine.activeScene().findFirst<packages::ThirdPersonController>();
        camera = engine.activeScene().findFirst<packages::ThirdPersonCamera>();
        return static_cast<bool>(soldier) && static_cast<bool>(camera);
    }
    engine::GameObject* at(const std::string& path) { return runtime->engine().activeScene().findByPath(path); }
    // Frames with the stick held and the camera kept looking along +z (a player's drag would), so the
    // stick's axes are the world's.
    void hold(glm::vec2 stick, int frames) {
        runtime->input().setAxisHold("Horizontal", stick.x);
        runtime->input().setAxisHold("Vertical", stick.y);
        for (int i = 0; i < frames; ++i) {
            if (!camera) {
                ADD_FAILURE() << "the level left TowerScene";
                return;
            }
            camera->setYaw(0.0f);
            runtime->engine().runFrame(kFrame);
        }
    }
};

TEST(TowerRails, ARunToEitherSideOfAnyFloorStaysOnThatFloor) {
    engine::testing::QuietLog quiet;
    TowerRun run;
    ASSERT_TRUE(run.start());
    // The top floor holds the mission's flag, which would end the level under the runs along it.
    engine::GameObject* flag = run.at("Objectives/Mission2/ObjectivePoint");
    ASSERT_NE(flag, nullptr);
    flag->setActive(false);
    for (int floor = 1; floor <= 8; ++floor)
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE("floor " + std::to_string(floor) + (side < 0 ? " left" : " right"));
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            engine::GameObject* top = run.at("Tower/Tower_Part_" + std::to_string(floor) + "/Top");
            ASSERT_NE(top, nullptr);
            run.soldier->respawn(top->transform().position());
            run.hold({0.0f, 0.0f}, 20);
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            run.hold({side, 0.0f}, 120);
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            const glm::vec3 feet = run.soldier->transform().position();
            EXPECT_NEAR(feet.y, top->transform().position().y, 0.1f) << "still up on his floor";
            EXPECT_LT(std::abs(feet.x), 2.0f);
        }
}

// The approach's climbing walls: the climb leaves him on the wall's top facing on down the lane, and the
// screens at both ends of the wall hold him there when he steps sideways instead of letting him drop
// over the fence beside it.
TEST(TowerRails, AfterAWallsClimbHeFacesTheWayOnAndASideStepKeepsHimOnTop) {
    engine::testing::QuietLog quiet;
    TowerRun run;
    ASSERT_TRUE(run.start());
    for (const char* wall : {"Wall1", "Wall2", "Wall3", "Wall4"})
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::string(wall) + (side < 0 ? " left" : " right"));
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            engine::GameObject* w = run.at(std::string("Objectives/Mission2/Course/") + wall);
            ASSERT_NE(w, nullptr);
            const glm::vec3 on = w->transform().forward();
            const float yaw = glm::degrees(std::atan2(on.x, on.z));
            run.soldier->respawn(w->transform().position() - on * 0.5f);
            run.soldier->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            run.hold({0.0f, 0.0f}, 10);
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            run.soldier->ActionButton();
            run.hold({0.0f, 0.0f}, 100);
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            const glm::vec3 top = run.soldier->transform().position();
            ASSERT_NEAR(top.y, 2.6f, 0.1f) << "up on the wall";
            const glm::vec3 facing = run.soldier->transform().forward();
            EXPECT_GT(glm::dot(glm::vec2(facing.x, facing.z), glm::vec2(on.x, on.z)), 0.99f) << "facing on down the lane";
            // The stick aside, with the camera behind him as it stands after the climb.
            run.runtime->input().setAxisHold("Horizontal", side);
            for (int i = 0; i < 90; ++i) {
                run.camera->setYaw(yaw);
                run.runtime->engine().runFrame(kFrame);
            }
            run.hold({0.0f, 0.0f}, 1);
            ASSERT_TRUE(run.soldier) << "the level left TowerScene";
            EXPECT_NEAR(run.soldier->transform().position().y, 2.6f, 0.1f) << "still on top";
        }
}

TEST(TowerYard, ASprintOffTheBackOfTheTopLandsInsideTheFenceAroundTheTower) {
    engine::testing::QuietLog quiet;
    TowerRun run;
    ASSERT_TRUE(run.start());
    run.soldier->respawn({0.0f, 12.0f, 40.0f}); // on the last part, below the summit's point
    run.hold({0.0f, 0.0f}, 30);
    ASSERT_TRUE(run.soldier) << "the level left TowerScene";
    run.runtime->input().keyDown(engine::Key::LeftShift);
    run.hold({0.0f, 1.0f}, 1);
    ASSERT_TRUE(run.soldier) << "the level left TowerScene";
    run.runtime->input().keyUp(engine::Key::LeftShift);
    // Where he first stands on the ground again.
    glm::vec3 feet = run.soldier->transform().position();
    for (int i = 0; i < 240 && !(feet.y < 0.05f && run.soldier->isGrounded()); ++i) {
        run.hold({0.0f, 1.0f}, 1);
        ASSERT_TRUE(run.soldier) << "the level left TowerScene";
        feet = run.soldier->transform().position();
    }
    ASSERT_LT(feet.y, 0.05f) << "he is down on the ground";
    // Inside the yard's fences, as the scene places them.
    const auto fence = [&](const char* name) {
        engine::GameObject* o = run.at(std::string("Objectives/Mission2/Course/") + name);
        return o ? o->transform().position() : glm::vec3(NAN);
    };
    EXPECT_GT(feet.x, fence("FenceTowerWest").x) << "x " << feet.x;
    EXPECT_LT(feet.x, fence("FenceTowerEast").x) << "x " << feet.x;
    EXPECT_LT(feet.z, fence("FenceTowerNorth").z) << "z " << feet.z;
}

} // namespace

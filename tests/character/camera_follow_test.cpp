// The follow camera left alone eases round behind the soldier as he moves, faster the faster he goes,
// without bending the way the stick sends him; it never swings round when he comes toward it, and it
// holds while the player looks, aims, or the game holds his facing.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/character/support/camera_rig.h"

using namespace engine;
using Rig = engine::testing::CameraRig;

namespace {

TEST(CameraFollow, EasesRoundBehindHimOnceTheLookInputHasRestedAndKeepsHisPath) {
    Rig r;
    r.dragLook(4.0f);
    const float looked = r.camera->yaw();
    r.stick({1.0f, 0.0f});
    r.run(0.8);
    EXPECT_NEAR(r.camera->yaw(), looked, 0.5f) << "not within a second of the drag";
    r.run(3.0);
    EXPECT_NEAR(r.camera->yaw(), 90.0f, 8.0f) << "behind him, running along +x";
    EXPECT_NEAR(r.feet().z, 0.0f, 0.3f) << "the stick still sends him along +x while the camera comes round";
    EXPECT_GT(r.feet().x, 10.0f);
}

TEST(CameraFollow, TurnsFasterTheFasterHeGoes) {
    float turned[2] = {0.0f, 0.0f};
    for (int run = 0; run < 2; ++run) {
        Rig r;
        r.stick({run ? 1.0f : 0.4f, 0.0f});
        r.run(1.0);
        turned[run] = r.camera->yaw();
    }
    EXPECT_GT(turned[0], 5.0f) << "walking";
    EXPECT_GT(turned[1], turned[0] * 1.5f) << "running";
}

TEST(CameraFollow, ANewWayOfTheStickPointsWhereTheCameraLooksNow) {
    Rig r;
    r.stick({1.0f, 0.0f});
    r.run(4.0);
    ASSERT_NEAR(r.camera->yaw(), 90.0f, 8.0f);
    const glm::vec3 turned = r.feet();
    r.stick({0.0f, 1.0f});
    r.run(1.0);
    const glm::vec3 moved = r.feet() - turned;
    EXPECT_GT(moved.x, 3.0f) << "forward is along +x now";
    EXPECT_NEAR(moved.z, 0.0f, 0.6f);
}

TEST(CameraFollow, AStickPushedNearlyAheadSendsHimAlongTheCameraAsItTurns) {
    // What a player (and the bot) steering by the picture relies on: the stick reads against the camera.
    Rig r;
    const float aside = 15.0f;
    r.stick({std::sin(glm::radians(aside)), std::cos(glm::radians(aside))});
    r.run(3.0);
    ASSERT_GT(r.camera->yaw(), 20.0f) << "the camera has followed";
    const glm::vec3 from = r.feet();
    r.run(0.2);
    const glm::vec3 way = r.feet() - from;
    EXPECT_NEAR(glm::degrees(std::atan2(way.x, way.z)), r.camera->yaw() + aside, 3.0f);
}

TEST(CameraFollow, NeverSwingsRoundWhenHeComesTowardIt) {
    for (const glm::vec2 stick : {glm::vec2(0.0f, -1.0f), glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, -0.7f)}) {
        Rig r;
        r.stick(stick);
        r.run(3.0);
        EXPECT_NEAR(r.camera->yaw(), 0.0f, 1.0f) << "stick " << stick.x << ", " << stick.y;
    }
}

TEST(CameraFollow, HoldsWhileThePlayerLooksOrAimsOrTheGameHoldsHisFacing) {
    struct Case {
        const char* name;
        void (*set)(Rig&);
    } cases[] = {
        {"the right stick looks up and down", [](Rig& r) { r.input.setGamepadLook({0.0f, 0.05f}); }},
        {"the rifle aims", [](Rig& r) { r.camera->setAiming(true); }},
        {"a zone holds his facing", [](Rig& r) { r.holds->facing = true; }},
    };
    for (const Case& c : cases) {
        Rig r;
        c.set(r);
        r.stick({1.0f, 0.0f});
        r.run(3.0);
        EXPECT_NEAR(r.camera->yaw(), 0.0f, 0.5f) << c.name;
        EXPECT_GT(r.feet().x, 5.0f) << c.name;
    }
}

} // namespace

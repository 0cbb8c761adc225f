// The follow camera left alone eases round behind the soldier as he moves, faster the faster he goes,
// and the stick (or a held key) always sends him relative to the camera as it is now; it never swings
// round when he comes toward it, and it holds while the player looks, aims, or the game holds his facing.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/packages/character/support/camera_rig.h"

using namespace engine;
using Rig = engine::testing::CameraRig;

namespace {

TEST(CameraFollow, EasesRoundTowardTheWayHeGoesOnceTheLookInputHasRested) {
    Rig r;
    r.dragLook(4.0f);
    const float looked = r.camera->yaw();
    r.stick({1.0f, 0.0f});
    r.run(0.8);
    EXPECT_NEAR(r.camera->yaw(), looked, 0.5f) << "not within a second of the drag";
    r.run(1.0);
    EXPECT_GT(r.camera->yaw(), looked + 20.0f) << "coming round toward the way he runs";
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

TEST(CameraFollow, AHeldStickOrKeySendsHimRelativeToTheCameraAsItIsNow) {
    // A key held while the camera comes round keeps meaning the same way on the screen: D is always to
    // the right of the picture, so he never drifts off the way the player sees him go.
    for (const glm::vec2 stick : {glm::vec2(1.0f, 0.0f), glm::vec2(-1.0f, 0.0f), glm::vec2(0.7071f, 0.7071f),
                                  glm::vec2(-0.7071f, 0.7071f), glm::vec2(0.26f, 0.97f)}) {
        SCOPED_TRACE("stick " + std::to_string(stick.x) + ", " + std::to_string(stick.y));
        Rig r;
        r.stick(stick);
        r.run(2.0);
        ASSERT_GT(std::abs(r.camera->yaw()), 10.0f) << "the camera has followed";
        const glm::vec3 from = r.feet();
        const float yawBefore = r.camera->yaw();
        r.run(0.1);
        const glm::vec3 way = r.feet() - from;
        // The camera turns on meanwhile: the step runs along its facing half-way through.
        const float expected = (yawBefore + r.camera->yaw()) * 0.5f + glm::degrees(std::atan2(stick.x, stick.y));
        EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(way.x, way.z)) - expected, 360.0f), 0.0f, 4.0f);
    }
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

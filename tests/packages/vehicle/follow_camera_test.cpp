// The follow camera: behind and above its target looking at it, and lagging when the target turns.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "packages/vehicle/follow_camera.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

struct Follow : ::testing::Test {
    void SetUp() override {
        target = &world.object("Target");
        GameObject& cam = world.object("Camera");
        camera = &cam.addComponent<packages::FollowCamera>();
        camera->target = Ref<GameObject>(target);
    }
    glm::vec3 camPosition() { return camera->transform().position(); }
    glm::vec3 camForward() { return camera->transform().forward(); }

    engine::testing::TestWorld world;
    GameObject* target;
    packages::FollowCamera* camera;
};

TEST_F(Follow, StandsBehindAndAboveLookingAtTheTarget) {
    target->transform().setPosition({5, 0, 5});
    world.frame();
    EXPECT_NEAR(camPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camPosition().y, camera->height, 1e-3f);
    EXPECT_NEAR(camPosition().z, 5.0f - camera->distance, 1e-3f);
    const glm::vec3 toTarget = glm::normalize(glm::vec3(5, camera->lookHeight, 5) - camPosition());
    EXPECT_GT(glm::dot(camForward(), toTarget), 0.9999f);
    EXPECT_NEAR(camera->transform().up().x, 0.0f, 1e-4f) << "no roll";
}

TEST_F(Follow, LagsBehindATurnThenComesRoundBehindTheTarget) {
    world.frame();
    target->transform().setLocalEulerAngles({0, 90, 0});
    world.frame();
    // Just after the turn the camera still looks mostly along +z, with the target ahead of it.
    EXPECT_GT(camForward().z, 0.5f);
    world.frames(300);
    EXPECT_NEAR(camPosition().x, -camera->distance, 0.05f);
    EXPECT_NEAR(camPosition().z, 0.0f, 0.05f);
    EXPECT_GT(camForward().x, 0.9f);
}

} // namespace

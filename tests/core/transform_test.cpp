// Transforms: parent spaces, Euler angles in degrees, forward.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Checks that Euler angles survive conversion to quaternions and back, and that world positions
// and rotations pass correctly through a moved and turned parent.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 200, 350}, {90, 30, 0}, {270, 0, 0}};
    for (glm::vec3 e : cases) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        glm::quat q = Transform::quatFromEuler(e);
        glm::quat back = Transform::quatFromEuler(Transform::eulerFromQuat(q));
        // Different angles can describe one rotation, notably at a pitch of 90, so rotations are
        // compared instead. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    expectNear(Transform::eulerFromQuat(Transform::quatFromEuler({30, 45, 60})), {30, 45, 60});
    // Angles come back in the positive turn, so -10 reads as 350.
    expectNear(Transform::eulerFromQuat(Transform::quatFromEuler({-10, 0, 0})), {350, 0, 0});
}

TEST(Transform, WorldPositionAndRotationGoThroughTheParent) {
    TestWorld world;
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});

    expectNear(parent.transform().forward(), {1, 0, 0});
    // The parent's 90 degree yaw turns the child's local +z into +x, giving 10 + 1 = 11.
    expectNear(child.transform().position(), {11, 0, 0});

    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition(), {0, 5, 0});
    expectNear(child.transform().position(), {10, 5, 0});

    child.transform().setRotation(Transform::quatFromEuler({0, 180, 0}));
    // World yaw 180 less the parent's 90 leaves 90 locally.
    expectNear(child.transform().localEulerAngles(), {0, 90, 0});
    expectNear(child.transform().forward(), {0, 0, -1});
}

} // namespace

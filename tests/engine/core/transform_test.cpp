// Transforms: parent spaces, Euler angles in degrees, forward.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Compares vectors to within 0.001 on each axis, and with that checks the poses of single objects
// and short parent chains. Euler angles are turned into quaternions and back; local poses are set
// and world poses read, and the other way round. Several cases read a pose before something above
// it changes, because a kept pose that has gone stale shows only then.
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
        // Compared as rotations and not as angles: q and -q are the same turn, hence the absolute
        // value, and at an x of 90 several triples describe one turn.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    expectNear(Transform::eulerFromQuat(Transform::quatFromEuler({30, 45, 60})), {30, 45, 60});
    // Angles come back as positive degrees, so -10 reads as 350.
    expectNear(Transform::eulerFromQuat(Transform::quatFromEuler({-10, 0, 0})), {350, 0, 0});
}

TEST(Transform, WorldPositionAndRotationGoThroughTheParent) {
    TestWorld world;
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});

    // A turn of 90 about y takes +z to +x. The child's local (0, 0, 1) thus becomes (1, 0, 0), and
    // the parent's 10 brings it to x = 11.
    expectNear(parent.transform().forward(), {1, 0, 0});
    expectNear(child.transform().position(), {11, 0, 0});

    // The offset from the parent is (0, 5, 0), which lies along the axis of the parent's turn and
    // so comes out the same in local space.
    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition(), {0, 5, 0});
    expectNear(child.transform().position(), {10, 5, 0});

    // The parent already gives 90 of the 180 asked for, which leaves 90 for the local angle.
    child.transform().setRotation(Transform::quatFromEuler({0, 180, 0}));
    expectNear(child.transform().localEulerAngles(), {0, 90, 0});
    expectNear(child.transform().forward(), {0, 0, -1});
}

// The world pose is kept between reads; every change on the way down from a root must reach it.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    struct Case {
        const char* change;
        void (*apply)(GameObject& root, GameObject& middle);
        glm::vec3 leafPosition;
    };
    // The leaf starts at (0, 1, 0) + (0, 0, 1) = (0, 1, 1). Doubling the root's scale gives (0, 2,
    // 2), and turning the root by 90 gives (1, 1, 0). Turning the middle by 180 leaves the middle
    // in place and flips only the leaf's own offset, which gives (0, 1, -1).
    const Case cases[] = {
        {"root moved", [](GameObject& r, GameObject&) { r.transform().setLocalPosition({5, 0, 0}); }, {5, 1, 1}},
        {"root turned", [](GameObject& r, GameObject&) { r.transform().setLocalEulerAngles({0, 90, 0}); }, {1, 1, 0}},
        {"root scaled", [](GameObject& r, GameObject&) { r.transform().setLocalScale({2, 2, 2}); }, {0, 2, 2}},
        {"middle placed in the world", [](GameObject&, GameObject& m) { m.transform().setPosition({0, 3, 0}); }, {0, 3, 1}},
        {"middle turned in the world",
         [](GameObject&, GameObject& m) { m.transform().setRotation(Transform::quatFromEuler({0, 180, 0})); },
         {0, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TestWorld world;
        auto& root = world.object("Root");
        auto& middle = world.object("Middle", &root);
        auto& leaf = world.object("Leaf", &middle);
        middle.transform().setLocalPosition({0, 1, 0});
        leaf.transform().setLocalPosition({0, 0, 1});
        // Read first, so that each pose is kept before the change.
        expectNear(leaf.transform().position(), {0, 1, 1});
        expectNear(middle.transform().position(), {0, 1, 0});
        c.apply(root, middle);
        expectNear(leaf.transform().position(), c.leafPosition);
        // The fourth column of a glm matrix holds the translation, so the matrix must have been
        // renewed along with the position.
        expectNear(glm::vec3(leaf.transform().localToWorld()[3]), c.leafPosition);
    }
}

TEST(Transform, AChildMadeUnderAMovedParentStartsFromTheParentsPose) {
    TestWorld world;
    auto& parent = world.object("Parent");
    parent.transform().setLocalPosition({2, 0, 0});
    // This read makes the parent's pose a kept one before the child exists.
    expectNear(parent.transform().position(), {2, 0, 0});
    auto& child = world.object("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    expectNear(child.transform().position(), {2, 0, 1});
    // Both poses have been read by now, so the move must renew the child's as well: 4 in place of
    // 2 on x.
    parent.transform().setLocalPosition({4, 0, 0});
    expectNear(child.transform().position(), {4, 0, 1});
}

} // namespace

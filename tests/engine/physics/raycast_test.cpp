// Ray casts: layers, trigger volumes, reach, what is behind the origin, and bad input.
#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// Along +z from the origin: a volume (face at 1.5), a pane on "Ignore Raycast" (face at 2.5), a wall
// (face at 4.5), and a crate on layer 5 off to the side.
class RayScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene.triggerBox("Zone", {0, 0, 2}, {1, 1, 1});
        scene.staticBox("Pane", {0, 0, 3}, {1, 1, 1}).setLayer(kIgnoreRaycastLayer);
        scene.staticBox("Wall", {0, 0, 5}, {1, 1, 1});
        // Off the +z line, so the ray along it never meets this box. A mask of layer 5 alone
        // therefore finds nothing in MaskWithoutTheirLayer, although the scene does hold a
        // collider on that layer.
        scene.staticBox("Crate", {3, 0, 0}, {1, 1, 1}).setLayer(5);
    }
    // Casts from the origin along +z. With TriggerHits::Global the world's own setting decides
    // about triggers; Hit and Ignore override it for this one cast.
    std::optional<RaycastHit> ahead(float length, LayerMask mask = kDefaultRaycastLayers, TriggerHits triggers = TriggerHits::Global) {
        return scene.physics.raycast({0, 0, 0}, {0, 0, 1}, length, mask, triggers);
    }
    PhysicsScene scene;
};

struct RayCase {
    const char* name;
    bool globalHitsTriggers;
    LayerMask mask;
    TriggerHits triggers;
    float length;
    const char* expected; // nullptr: nothing
    // Not read when expected is nullptr, as the test returns before it.
    float distance;
};

// Adds the parameter to the fixture by a second base, so the same scene serves both the table and
// the plain TEST_F cases below.
class RayCases : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitsTheClosestColliderThatTheQueryAccepts) {
    const RayCase& c = GetParam();
    scene.physics.setQueriesHitTriggers(c.globalHitsTriggers);
    auto hit = ahead(c.length, c.mask, c.triggers);
    if (!c.expected) {
        // The message is built only when the expectation fails, that is when hit holds a value, so
        // reading through it here is sound.
        EXPECT_FALSE(hit) << "hit " << hit->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at z = 0 and runs along z, so the point's z equals the distance. The normal
    // points back toward the origin, hence -1.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// The ignored cases step outward through the boxes: with triggers the zone at 1.5 is closest,
// without them the default mask passes the pane and reaches the wall at 4.5. The last two rows
// bracket that face, with 4.4 falling short and 4.6 reaching it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCases,
    ::testing::Values(RayCase{"TriggersHitByDefault", true, kDefaultRaycastLayers, TriggerHits::Global, 10, "Zone", 1.5f},
                      RayCase{"IgnoreRaycastLayerSkipped", true, kDefaultRaycastLayers, TriggerHits::Ignore, 10, "Wall", 4.5f},
                      RayCase{"GlobalSettingOff", false, kDefaultRaycastLayers, TriggerHits::Global, 10, "Wall", 4.5f},
                      RayCase{"QueryOverridesGlobal", false, kDefaultRaycastLayers, TriggerHits::Hit, 10, "Zone", 1.5f},
                      RayCase{"AllLayersSeeThePane", true, kAllLayers, TriggerHits::Ignore, 10, "Pane", 2.5f},
                      RayCase{"MaskWithoutTheirLayer", true, layerBit(5), TriggerHits::Global, 10, nullptr, 0},
                      RayCase{"TooShort", true, kDefaultRaycastLayers, TriggerHits::Ignore, 4.4f, nullptr, 0},
                      RayCase{"JustLongEnough", true, kDefaultRaycastLayers, TriggerHits::Ignore, 4.6f, "Wall", 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, AColliderHoldingTheOriginIsNotHit) {
    // The origin is the wall's centre, and nothing lies beyond the wall, so a hit could only be
    // the wall itself. Cast backwards, the ray leaves the wall in the same way and finds the pane,
    // which needs kAllLayers.
    auto hit = scene.physics.raycast({0, 0, 5}, {0, 0, 1}, 10);
    EXPECT_FALSE(hit) << "hit " << hit->gameObject().name();
    auto back = scene.physics.raycast({0, 0, 5}, {0, 0, -1}, 10, kAllLayers, TriggerHits::Ignore);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gameObject().name(), "Pane");
}

// The climb check casts from inside the soldier's own capsule, 1.0 above his feet: it must see the wall
// ahead, never the capsule around the ray's start.
TEST_F(RayScene, ARayFromInsideABodysCapsuleSeesWhatIsAhead) {
    GameObject& soldier = scene.capsuleBody("Soldier", {0, 0, -10}, true);
    // The near face is at z = -9.25 - 0.1 = -9.35, which is 0.65 from the origin at -10 and just
    // inside the reach of 0.7. The part spans y from 0 to 2, so the ray at y = 1 meets it.
    scene.staticBox("Tower_Part_3", {0, 1, -9.25f}, {1, 2, 0.2f});
    const glm::vec3 origin = soldier.transform().position() + glm::vec3(0, 1, 0);
    auto hit = scene.physics.raycast(origin, soldier.transform().forward(), 0.7f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Tower_Part_3");
    EXPECT_NEAR(hit->distance, 0.65f, 1e-3f);
    EXPECT_FALSE(scene.physics.raycast(origin, -soldier.transform().forward(), 0.7f)) << "nothing behind him";
}

TEST_F(RayScene, ADirectionNeedNotBeUnitLength) {
    // Length and distance are in world units whatever the direction's size. Measured in multiples
    // of the direction, the wall would come out at 4.5 / 7, about 0.64.
    auto hit = scene.physics.raycast({0, 0, 0}, {0, 0, 7}, 10, kDefaultRaycastLayers, TriggerHits::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(RayScene, AZeroDirectionWritesAnErrorAndHitsNothing) {
    LogCapture log;
    EXPECT_FALSE(scene.physics.raycast({0, 0, 0}, {0, 0, 0}, 10));
    EXPECT_TRUE(log.contains("a ray cast needs a direction"));
}

TEST_F(RayScene, ABodyIsHitWhereItIsNowAndNamesItsRigidBody) {
    GameObject& ball = scene.ball("Ball", {0, 0, 0.5f}, 0.25f);
    // No step runs between the move and the cast, so the query itself has to pick up the new pose.
    // The ball's face is at 1.0 - 0.25 = 0.75; at its old place it would be at 0.25.
    ball.transform().setPosition({0, 0, 1.0f});
    auto hit = scene.physics.raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Ball");
    EXPECT_EQ(hit->rigidbody(), ball.getComponent<RigidBody>());
    EXPECT_NEAR(hit->distance, 0.75f, 1e-3f);
}

TEST_F(RayScene, HiddenCollidersAreNotHit) {
    // The zone is the closest hit while it is active. With it hidden, the default mask still
    // passes over the pane, so the wall is next.
    scene.world.scene().findByPath("Zone")->setActive(false);
    auto hit = ahead(10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Wall");
}

// Static colliders are placed once: code that moves one says so, and pays nothing per step otherwise.
TEST_F(RayScene, AStaticColliderMovedByCodeMovesWhenMarked) {
    GameObject& wall = *scene.world.scene().findByPath("Wall");
    ASSERT_TRUE(ahead(10, kDefaultRaycastLayers, TriggerHits::Ignore));
    wall.transform().setPosition({0, 0, 8});
    // A step alone does not pick up the move. After markMoved the very next cast sees the wall at
    // 8 - 0.5 = 7.5, with no step between.
    scene.step();
    EXPECT_NEAR(ahead(10, kDefaultRaycastLayers, TriggerHits::Ignore)->distance, 4.5f, 1e-3f) << "not marked: still where it was";
    scene.physics.markMoved(wall);
    EXPECT_NEAR(ahead(10, kDefaultRaycastLayers, TriggerHits::Ignore)->distance, 7.5f, 1e-3f);
}

} // namespace

// The physics types read from a scene file: a volume, a body crossing it and a wheel, set by their
// scene fields alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/scene_reader.h"
#include "engine/physics/register_physics.h"
#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::EventLog;
using engine::testing::PhysicsScene;
using ::testing::Contains;

namespace {

// Each object differs in where its shape ends up. The Zone box, 2 high and centred 1 above its
// object, spans y 0 to 2. The Pole capsule, 3 high with its center at 1.5, stands from y 0 to 3.
// The Wheel has no RigidBody of its own, so it has to find the one on its parent Cart.
const char* kScene = R"({
  "objects": [
    {"name": "Zone", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}}]},
    {"name": "Ball", "transform": {"position": [0, 5, 0]},
     "components": [
       {"type": "SphereCollider", "fields": {"radius": 0.25}},
       {"type": "RigidBody", "fields": {"mass": 3, "useGravity": true, "centreOfMass": [0, 0.1, 0]}}]},
    {"name": "Pole", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 3, "direction": 1, "center": [0, 1.5, 0]}}]},
    {"name": "Cart",
     "components": [{"type": "RigidBody", "fields": {"isKinematic": true, "freezeRotation": true}}],
     "children": [{"name": "Wheel", "components": [{"type": "WheelCollider", "fields": {
        "radius": 0.35, "suspensionDistance": 0.2, "spring": 20000, "damper": 2000, "friction": 1.5, "center": [0, -0.1, 0]}}]}]}
  ]
})";

TEST(PhysicsSceneTypes, FieldsFromTheSceneFileShapeTheWorld) {
    io::TypeRegistry registry;
    registerPhysicsTypes(registry);
    io::Catalogue catalogue;
    std::vector<std::string> errors;
    PhysicsScene scene;
    // The builder captures by reference, so what it uses must be alive whenever the scene is
    // built. The registry, catalogue and errors are declared before the PhysicsScene and so
    // outlive it.
    scene.world.defineScene("Course", [&](Scene& into) { EXPECT_TRUE(io::readScene(kScene, "course.json", into, registry, catalogue, errors)); });
    scene.world.load("Course");
    // Stops the test here, because the lines below dereference objects looked up by path.
    ASSERT_TRUE(errors.empty()) << errors.front();

    std::vector<std::string> log;
    // The listener joins after the load but before the first step, so it is in place when the ball
    // arrives.
    scene.world.scene().findByPath("Zone")->addComponent<EventLog>(log);
    // Falling from 5, the ball meets the volume's top (y = 2, from its center) after about 0.6 s.
    scene.steps(50);
    EXPECT_THAT(log, Contains("Zone.enter(Ball)"));

    GameObject& ball = *scene.world.scene().findByPath("Ball");
    EXPECT_EQ(ball.getComponent<RigidBody>()->mass(), 3.0f);
    EXPECT_EQ(ball.getComponent<RigidBody>()->centreOfMass(), glm::vec3(0, 0.1f, 0));
    // The ray starts inside Zone, so triggers have to be ignored for it to report the pole. At y =
    // 1 it meets the straight part of the capsule, where the surface lies at 5 - 0.2 = 4.8.
    auto hit = scene.physics.raycast({0, 1, 0}, {1, 0, 0}, 10, kDefaultRaycastLayers, TriggerHits::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Pole");
    EXPECT_NEAR(hit->distance, 4.8f, 0.01f) << "Bullet casts rays against round shapes to a few millimetres";

    auto* wheel = scene.world.scene().findByPath("Cart/Wheel")->getComponent<WheelCollider>();
    EXPECT_EQ(wheel->radius(), 0.35f);
    EXPECT_EQ(wheel->suspensionDistance(), 0.2f);
    EXPECT_EQ(wheel->spring(), 20000.0f);
    // The body is found on the parent, as the Wheel object carries none.
    EXPECT_EQ(wheel->attachedRigidbody(), scene.world.scene().findByPath("Cart")->getComponent<RigidBody>());
}

} // namespace

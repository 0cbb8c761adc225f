// Sleeping bodies: a dynamic body left at rest falls asleep and stays where it lies; a contact, a
// force, a velocity, a moved Transform, wakeUp(), and the ground moving or going away each wake it. A
// body asleep in a volume or on the ground keeps hearing stays, and an exit once it wakes and leaves.
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::EventLog;
using engine::testing::PhysicsScene;

namespace {

// Bullet puts a body to sleep after two seconds below its sleeping speeds: 100 steps, with margin.
constexpr int kStepsToSleep = 160;

struct RestingCrate {
    PhysicsScene scene;
    GameObject& ground = scene.staticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = scene.boxBody("Crate", {0, 0.5f, 0}, {1, 1, 1});
    RigidBody& body = *crate.getComponent<RigidBody>();

    // Steps until the crate sleeps; false if it never does.
    bool untilAsleep() {
        for (int i = 0; i < kStepsToSleep; ++i) {
            scene.step();
            if (body.isSleeping()) return true;
        }
        return false;
    }
};

TEST(Sleeping, ABodyAtRestFallsAsleepAndStaysWhereItLies) {
    RestingCrate c;
    ASSERT_TRUE(c.untilAsleep());
    const glm::vec3 at = c.crate.transform().position();
    c.scene.steps(100);
    EXPECT_TRUE(c.body.isSleeping());
    EXPECT_EQ(c.crate.transform().position(), at);
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
}

TEST(Sleeping, EachCauseWakesASleepingBody) {
    struct Case {
        const char* cause;
        std::function<void(RestingCrate&)> act;
        bool leaves; // whether it then leaves where it slept
    };
    const Case cases[] = {
        {"a ball dropped on it", [](RestingCrate& c) { c.scene.ball("Ball", {0, 1.55f, 0}, 0.5f); }, false},
        {"a force", [](RestingCrate& c) { c.body.addForce({0, 400, 0}); }, true},
        {"an impulse at a point", [](RestingCrate& c) { c.body.addForceAtPosition({0, 8, 0}, {0.4f, 1, 0}, ForceMode::Impulse); }, true},
        {"a torque", [](RestingCrate& c) { c.body.addTorque({0, 50, 0}, ForceMode::Impulse); }, false},
        {"a velocity", [](RestingCrate& c) { c.body.setVelocity({0, 3, 0}); }, true},
        {"its Transform moved by code", [](RestingCrate& c) { c.crate.transform().setPosition({0, 3, 0}); }, true},
        {"a script's wakeUp", [](RestingCrate& c) { c.body.wakeUp(); }, false},
        {"a change of its settings", [](RestingCrate& c) { c.body.setMass(2.0f); }, false},
        {"the ground hidden", [](RestingCrate& c) { c.ground.setActive(false); }, true},
        {"the ground moved away", [](RestingCrate& c) {
             c.ground.transform().setPosition({0, -3, 0});
             c.scene.physics.markMoved(c.ground);
         }, true},
    };
    for (const Case& k : cases) {
        RestingCrate c;
        ASSERT_TRUE(c.untilAsleep()) << k.cause;
        const glm::vec3 slept = c.crate.transform().position();
        k.act(c);
        bool woke = false;
        for (int i = 0; i < 10 && !woke; ++i) {
            c.scene.step();
            woke = !c.body.isSleeping();
        }
        EXPECT_TRUE(woke) << k.cause;
        c.scene.steps(10);
        if (k.leaves) {
            EXPECT_GT(glm::length(c.crate.transform().position() - slept), 0.05f) << k.cause;
        }
    }
}

TEST(Sleeping, KinematicBodiesAndVehiclesNeverSleep) {
    PhysicsScene scene;
    scene.staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& still = scene.capsuleBody("Soldier", {0, 1, 0}, true);
    PhysicsScene::Car car = scene.car("Car", {5, 1, 0});
    scene.steps(kStepsToSleep + 100);
    EXPECT_FALSE(still.getComponent<RigidBody>()->isSleeping());
    EXPECT_FALSE(car.body->isSleeping());
}

TEST(Sleeping, ABodyAsleepInAVolumeHearsStaysUntilItWakesAndLeaves) {
    RestingCrate c;
    std::vector<std::string> lines;
    GameObject& zone = c.scene.triggerBox("Zone", {0, 0.5f, 0}, {3, 2, 3});
    zone.addComponent<EventLog>(lines);
    c.ground.addComponent<EventLog>(lines);
    ASSERT_TRUE(c.untilAsleep());
    lines.clear();
    c.scene.steps(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ground.touch(Crate)", "Zone.stay(Crate)", "Ground.touch(Crate)", "Zone.stay(Crate)",
                                               "Ground.touch(Crate)", "Zone.stay(Crate)"}));
    lines.clear();
    c.crate.transform().setPosition({0, 8, 0});
    c.scene.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"Ground.part(Crate)", "Zone.exit(Crate)"}));
}

} // namespace

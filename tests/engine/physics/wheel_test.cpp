// Wheels on a box body on a plane: standing, driving, steering, braking, and what the wheels see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::EventLog;
using engine::testing::PhysicsScene;
using ::testing::Contains;

namespace {

// Gives each test its own car, already at rest on a large plane, with helpers that set wheel
// inputs. An input stays in force over the following steps until it is set again.
class Wheels : public ::testing::Test {
protected:
    // The ground's top is at y = 0. With the root at 1.0, a fully extended wheel reaches down 0.1
    // + 0.3 + 0.4 = 0.8, so the car starts 0.2 above the ground and has one second (50 steps) to
    // drop and settle.
    void SetUp() override {
        scene.staticBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        car = scene.car("Car", {0, 1.0f, 0});
        scene.steps(50);
    }
    // Wheels left out of the list keep the torque they had.
    void motor(float torque, std::initializer_list<int> which = {0, 1, 2, 3}) {
        for (int i : which) car.wheels[i]->setMotorTorque(torque);
    }
    void steer(float degrees) {
        car.wheels[0]->setSteerAngle(degrees);
        car.wheels[1]->setSteerAngle(degrees);
    }
    void brake(float torque) {
        for (auto* w : car.wheels) w->setBrakeTorque(torque);
    }
    // A magnitude, so it is positive in reverse too and includes any vertical motion.
    float speed() const { return glm::length(car.body->velocity()); }

    PhysicsScene scene;
    PhysicsScene::Car car;
};

TEST_F(Wheels, TheCarSettlesOnItsSuspensionWithEveryWheelOnTheGround) {
    float load = 0.0f;
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        auto hit = w->groundHit();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), "Ground");
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
        // About a quarter of the car's weight on each wheel, give or take the chassis' small rocking.
        EXPECT_NEAR(hit->suspensionForce, 1000.0f * 9.81f / 4.0f, 600.0f);
        // The sum is held to a tighter bound than four separate loads would give: each may be off
        // by 600, the total only by 1000.
        load += hit->suspensionForce;
        EXPECT_NEAR(w->worldPosition().y, 0.4f, 0.02f) << "the wheel stands on the ground";
    }
    // The springs carry the weight a few centimetres below full extension (root at 0.8).
    const float y = car.root->transform().position().y;
    EXPECT_GT(y, 0.65f);
    EXPECT_LT(y, 0.8f);
    EXPECT_NEAR(load, 1000.0f * 9.81f, 1000.0f) << "the springs carry the car";
    EXPECT_LT(speed(), 0.05f);
}

TEST_F(Wheels, MotorTorqueDrivesTheCarForwardAndTurnsTheWheels) {
    motor(600.0f);
    scene.steps(100);
    EXPECT_GT(car.root->transform().position().z, 3.0f);
    EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.05f);
    EXPECT_GT(car.body->velocity().z, 3.0f);
    // Rolling without slip: rpm = v / (2 pi r) * 60.
    const float rolling = car.body->velocity().z / (2.0f * 3.14159265f * 0.4f) * 60.0f;
    // At 3 m/s a wheel of radius 0.4 turns about 72 times a minute. The tolerance is a tenth of
    // the expected value, which leaves room for a little slip.
    EXPECT_NEAR(car.wheels[2]->rpm(), rolling, rolling * 0.1f);
    motor(-600.0f);
    // The reverse run is twice as long as the forward one, since the car must first lose its
    // forward speed.
    scene.steps(200);
    EXPECT_LT(car.body->velocity().z, 0.0f) << "negative torque reverses";
}

struct SteerCase {
    const char* name;
    float angle;
    float side; // the sign of x the car drifts to
};

// Inherits the fixture, so each angle starts from a freshly settled car.
class Steering : public Wheels, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, PositiveAnglesTurnTowardPlusX) {
    // Only the rear wheels drive, so the front pair does nothing but steer.
    motor(400.0f, {2, 3});
    steer(GetParam().angle);
    scene.steps(150);
    const glm::vec3 heading = car.root->transform().forward();
    // Multiplying by the side's sign lets one check serve both cases: a left turn gives a negative
    // x, and times -1 it is positive again.
    EXPECT_GT(heading.x * GetParam().side, 0.2f);
    EXPECT_GT(car.root->transform().position().x * GetParam().side, 0.5f);
    // The steered wheel's axle turns with its angle (its roll leaves the axle alone).
    const glm::vec3 wheelAxle = car.wheels[0]->worldRotation() * glm::vec3(1, 0, 0);
    const glm::vec3 bodyAxle = car.root->transform().right();
    // For unit axles on a level car, the y of the cross product is the sine of the signed angle
    // between them: 20 degrees gives 0.342, and asin turns that back into 20.
    EXPECT_NEAR(glm::degrees(std::asin(glm::cross(bodyAxle, wheelAxle).y)), GetParam().angle, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steering,
                         ::testing::Values(SteerCase{"Right", 20.0f, 1.0f}, SteerCase{"Left", -20.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheels, BrakesStopTheCarMuchSoonerThanRolling) {
    motor(800.0f);
    scene.steps(100);
    // The torque must be cleared, or the car would go on accelerating through the coasting second.
    motor(0.0f);
    const float cruising = speed();
    // The later checks compare against this speed, so they mean little unless the car is really
    // moving.
    ASSERT_GT(cruising, 5.0f);

    // Coasting for one second loses little.
    scene.steps(50);
    const float afterCoasting = speed();
    EXPECT_GT(afterCoasting, cruising * 0.7f);

    brake(3000.0f);
    scene.steps(100);
    EXPECT_LT(speed(), 0.3f);
    brake(0.0f);
}

TEST_F(Wheels, ATriggerPadUnderTheWheelsDoesNotTakeTheGroundAndOnlyTheChassisEntersIt) {
    std::vector<std::string> log;
    // The pad spans y 0 to 0.1 and z 4.5 to 7.5. The settled chassis has its underside at least
    // 0.35 up, since its root stays above 0.65 and the box reaches 0.3 below it.
    scene.triggerBox("Pad", {0, 0.05f, 6}, {6, 0.1f, 3}).addComponent<EventLog>(log);
    motor(500.0f);
    bool alwaysGrounded = true;
    for (int i = 0; i < 120; ++i) {
        scene.step();
        // Checked after each step, because a wheel is over the pad only briefly. isGrounded comes
        // first so that groundHit is not dereferenced for a wheel in the air.
        for (auto* w : car.wheels) alwaysGrounded = alwaysGrounded && w->isGrounded() && w->groundHit()->collider->gameObject().name() == "Ground";
    }
    EXPECT_TRUE(alwaysGrounded);
    EXPECT_GT(car.root->transform().position().z, 7.5f) << "the car got past the pad";
    EXPECT_TRUE(log.empty()) << "the chassis rides above a flat pad; wheels have no shape";

    log.clear();
    // Unlike the pad, the gate is 2 high, so the chassis cannot pass over it. The motor torque is
    // still on and carries the car there.
    scene.triggerBox("Gate", {0, 1, 14}, {6, 2, 1}).addComponent<EventLog>(log);
    scene.steps(150);
    EXPECT_THAT(log, Contains("Gate.enter(Chassis)"));
}

TEST_F(Wheels, AWheelInTheAirHasNoGround) {
    // The wheels reach 0.8 below the root, so from y = 5 their lowest point is about 4.2 above the
    // ground.
    car.root->transform().setPosition({0, 5, 0});
    scene.step();
    for (auto* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FALSE(w->groundHit());
    }
}

TEST_F(Wheels, BadSettingsWriteAnErrorAndKeepTheOldValue) {
    // The capture has to exist before the bad call so that it receives the message.
    LogCapture log;
    car.wheels[0]->setRadius(-1.0f);
    EXPECT_EQ(car.wheels[0]->radius(), 0.4f);
    EXPECT_TRUE(log.contains("\"Car/FrontLeft\" needs a radius above 0"));
}

} // namespace

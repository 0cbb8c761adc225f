// The vehicle on a flat road: what full throttle reaches, that steering turns it, that a reverse
// request brakes before it reverses, that neither a full-lock turn nor the handbrake at top speed
// flips it, and that at rest it neither drifts, sinks nor jitters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;
using engine::testing::VehicleRig;

namespace {

class Driving : public ::testing::Test {
protected:
    void SetUp() override {
        rig.floor();
        car = rig.vehicle("Car", {0, 1.0f, 0});
        rig.seconds(1.0f);
    }
    // Mobile mode: what the on-screen controls would have sent.
    void drive(float throttle, float steer = 0.0f) {
        car.controller->inputs().yAxis = throttle;
        car.controller->inputs().xAxis = steer;
    }
    // Runs `s` seconds and returns the lowest the body's up axis pointed (1 upright, 0 on its side).
    float runWatchingUp(float s) {
        float lowest = 1.0f;
        for (int i = 0; i < static_cast<int>(s / 0.02f); ++i) {
            rig.step();
            lowest = std::min(lowest, root().up().y);
        }
        return lowest;
    }
    Transform& root() { return car.car.root->transform(); }
    float heading() const { return glm::degrees(std::atan2(car.car.root->transform().forward().x, car.car.root->transform().forward().z)); }
    float speed() const { return car.controller->speed(); }

    VehicleRig rig;
    VehicleRig::Vehicle car;
};

TEST_F(Driving, FullThrottleForFiveSecondsReachesAPlausibleSpeedStraightAhead) {
    drive(1.0f);
    rig.seconds(5.0f);
    // Between 50 and 95 km/h after five seconds: quick enough to feel, short of the top speed.
    EXPECT_GT(speed(), 50.0f / 3.6f);
    EXPECT_LT(speed(), 95.0f / 3.6f);
    EXPECT_GT(car.controller->forwardSpeed(), 0.0f);
    EXPECT_NEAR(root().position().x, 0.0f, 0.3f);
    EXPECT_NEAR(heading(), 0.0f, 1.0f);
    EXPECT_GT(car.controller->revs(), 0.15f);
    // Held longer, it tops out near its top speed and no faster.
    rig.seconds(20.0f);
    EXPECT_GT(speed(), car.controller->topSpeed * 0.85f);
    EXPECT_LE(speed(), car.controller->topSpeed * 1.02f);
}

TEST_F(Driving, SteeringTurnsTheCarTowardTheSteeredSide) {
    auto other = rig.vehicle("Other", {30.0f, 1.0f, 0});
    rig.seconds(1.0f);
    drive(0.6f, 1.0f);
    other.controller->inputs().yAxis = 0.6f;
    other.controller->inputs().xAxis = -1.0f;
    rig.seconds(2.0f);
    auto headingOf = [](const GameObject& o) { return glm::degrees(std::atan2(o.transform().forward().x, o.transform().forward().z)); };
    EXPECT_GT(headingOf(*car.car.root), 30.0f);
    EXPECT_GT(root().position().x, 1.0f);
    EXPECT_LT(headingOf(*other.car.root), -30.0f);
    EXPECT_LT(other.car.root->transform().position().x, 29.0f);
}

TEST_F(Driving, AReverseRequestBrakesFirstThenReversesAndReleasingStopsTheCar) {
    drive(1.0f);
    rig.seconds(4.0f);
    const float fast = car.controller->forwardSpeed();
    ASSERT_GT(fast, 10.0f);
    drive(-1.0f);
    rig.step();
    for (auto* wheel : car.car.wheels) {
        EXPECT_GT(wheel->brakeTorque(), 0.0f) << "rolling forward, the reverse request brakes";
        EXPECT_EQ(wheel->motorTorque(), 0.0f);
    }
    // Stops within a plausible braking distance, then backs up.
    const float from = root().position().z;
    int steps = 0;
    while (car.controller->forwardSpeed() > 0.0f && steps < 500) {
        rig.step();
        ++steps;
    }
    EXPECT_LT(steps * 0.02f, fast / 4.0f) << "decelerates by more than 4 m/s²";
    EXPECT_LT(root().position().z - from, fast * fast / 8.0f);
    rig.seconds(3.0f);
    EXPECT_LT(car.controller->forwardSpeed(), -2.0f) << "then reverses";
    EXPECT_GT(car.controller->forwardSpeed(), -car.controller->reverseTopSpeed * 1.05f);
    // Forward while rolling back brakes too; let go once stopped, and it stays where it stopped.
    drive(1.0f);
    for (steps = 0; car.controller->forwardSpeed() < 0.0f && steps < 500; ++steps) rig.step();
    EXPECT_LT(steps * 0.02f, 2.0f);
    drive(0.0f);
    rig.seconds(1.0f);
    const glm::vec3 stopped = root().position();
    rig.seconds(3.0f);
    EXPECT_LT(speed(), 0.05f);
    EXPECT_LT(glm::length(root().position() - stopped), 0.05f);
}

TEST_F(Driving, FullLockAtTopSpeedSlidesWideButNeverFlips) {
    drive(1.0f);
    rig.seconds(20.0f);
    ASSERT_GT(speed(), car.controller->topSpeed * 0.85f);
    for (float side : {1.0f, -1.0f}) {
        drive(1.0f, side);
        EXPECT_GT(runWatchingUp(4.0f), 0.8f) << "side " << side;
        drive(1.0f, 0.0f);
        EXPECT_GT(runWatchingUp(4.0f), 0.8f);
    }
}

TEST_F(Driving, TheHandbrakeAtSpeedInATurnStopsTheCarUpright) {
    drive(1.0f);
    rig.seconds(12.0f);
    rig.input.keyDown(Key::Space);
    drive(0.0f, 1.0f);
    EXPECT_GT(runWatchingUp(6.0f), 0.8f);
    EXPECT_LT(speed(), 1.0f);
    rig.input.keyUp(Key::Space);
}

TEST_F(Driving, AtRestItNeitherDriftsSinksNorJitters) {
    rig.seconds(2.0f);
    const glm::vec3 start = root().position();
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        rig.step();
        fastest = std::max(fastest, speed());
    }
    EXPECT_LT(glm::length(root().position() - start), 0.01f);
    EXPECT_LT(fastest, 0.02f);
    EXPECT_GT(root().position().y, 0.6f) << "the springs carry it";
    EXPECT_FALSE(car.controller->sliding());
    for (auto* wheel : car.car.wheels) EXPECT_TRUE(wheel->isGrounded());
}

TEST_F(Driving, AntiLockLetsOffTheBrakeOfASlidingWheelAndWithoutItTheBrakeStaysOn) {
    for (bool antiLock : {true, false}) {
        auto& v = *car.controller;
        v.antiLock = antiLock;
        drive(1.0f);
        rig.seconds(5.0f);
        // Braking hard in a turn: the tyres have braking and cornering to carry at once.
        drive(-1.0f, 1.0f);
        int slidingSteps = 0;
        for (int i = 0; i < 60 && v.forwardSpeed() > 1.0f; ++i) {
            std::vector<float> skids;
            for (auto* wheel : car.car.wheels) skids.push_back(wheel->groundHit() ? wheel->groundHit()->skid : 0.0f);
            rig.step();
            for (size_t w = 0; w < skids.size(); ++w) {
                if (skids[w] <= 0.5f) continue;
                ++slidingSteps;
                const float expected = antiLock ? v.maxBrakeTorque * 0.4f : v.maxBrakeTorque;
                EXPECT_FLOAT_EQ(car.car.wheels[w]->brakeTorque(), expected) << "anti-lock " << antiLock;
            }
        }
        EXPECT_GT(slidingSteps, 0) << "a full stop from speed slides the wheels at times";
        drive(0.0f);
        rig.seconds(3.0f);
    }
}

TEST_F(Driving, AllWheelDriveOffDrivesTheRearWheelsOnly) {
    car.controller->allWheelDrive = false;
    drive(1.0f);
    rig.step();
    EXPECT_EQ(car.car.wheels[0]->motorTorque(), 0.0f);
    EXPECT_EQ(car.car.wheels[1]->motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(car.car.wheels[2]->motorTorque(), car.controller->maxMotorTorque / 2.0f);
    car.controller->allWheelDrive = true;
    rig.step();
    for (auto* wheel : car.car.wheels) EXPECT_FLOAT_EQ(wheel->motorTorque(), car.controller->maxMotorTorque / 4.0f);
}

} // namespace

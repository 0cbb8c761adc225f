// How the vehicle answers its controls at speed: the wheels follow the steering input at a rate (out
// more slowly than back), so a tap of a key turns the car a bounded angle and letting go straightens
// it; a held full lock at speed bends the path without sliding; the brakes stop it from 50 km/h well
// within 15 m.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;
using engine::testing::VehicleRig;

namespace {

struct FollowCase {
    float from, wanted, expected; // one step of 0.1 s at 2.5 locks a second out, 6 back
};

class Follow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(Follow, MovesOutSlowlyBackQuicklyAndStopsAtTheCentreOnItsWayAcross) {
    const auto& c = GetParam();
    EXPECT_NEAR(packages::followSteering(c.from, c.wanted, 0.1f, 2.5f, 6.0f), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, Follow,
                         ::testing::Values(FollowCase{0.0f, 1.0f, 0.25f}, FollowCase{0.9f, 1.0f, 1.0f}, FollowCase{0.0f, -1.0f, -0.25f},
                                           FollowCase{1.0f, 0.0f, 0.4f}, FollowCase{0.3f, 0.0f, 0.0f}, FollowCase{-1.0f, 0.0f, -0.4f},
                                           FollowCase{1.0f, 0.5f, 0.5f}, FollowCase{0.5f, -1.0f, 0.0f}, FollowCase{-0.2f, 1.0f, 0.0f},
                                           FollowCase{0.0f, 0.0f, 0.0f}));

class Steering : public ::testing::Test {
protected:
    void SetUp() override {
        rig.floor();
        car = rig.vehicle("Car", {0, 1.0f, 0});
        rig.seconds(1.0f);
    }
    // Full throttle up to `kmh`, then coasting.
    void reach(float kmh) {
        inputs().yAxis = 1.0f;
        for (int i = 0; i < 2000 && car.controller->speed() < kmh / 3.6f; ++i) rig.step();
        inputs().yAxis = 0.0f;
    }
    packages::VehicleInputs& inputs() { return car.controller->inputs(); }
    float heading() const {
        const glm::vec3 f = car.car.root->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    float yawRate() const { return glm::degrees(car.car.body->angularVelocity().y); }

    VehicleRig rig;
    VehicleRig::Vehicle car;
};

struct TapCase {
    float kmh;
    float seconds;
    float least, most; // degrees of heading the tap turns the car, all told
};

class Tap : public Steering, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Tap, TurnsTheCarABoundedAngleAndLettingGoStraightensIt) {
    const auto& c = GetParam();
    reach(c.kmh);
    const float before = heading();
    inputs().xAxis = 1.0f;
    rig.seconds(c.seconds);
    inputs().xAxis = 0.0f;
    // The wheels are straight a sixth of a second after the key comes up, and the car stops turning.
    rig.seconds(1.0f / 6.0f + 0.02f);
    EXPECT_EQ(car.controller->steerAngle(), 0.0f);
    rig.seconds(0.5f);
    const float settled = heading();
    rig.seconds(1.0f);
    EXPECT_LT(std::abs(heading() - settled), 1.0f) << "degrees turned in the second after it settled";
    const float turned = heading() - before;
    EXPECT_GE(turned, c.least);
    EXPECT_LE(turned, c.most);
    EXPECT_FALSE(car.controller->sliding());
}

INSTANTIATE_TEST_SUITE_P(Speeds, Tap,
                         ::testing::Values(TapCase{30.0f, 0.3f, 3.0f, 12.0f}, TapCase{50.0f, 0.3f, 2.0f, 8.0f},
                                           TapCase{80.0f, 0.3f, 1.0f, 6.0f}, TapCase{50.0f, 0.1f, 0.1f, 2.0f},
                                           TapCase{50.0f, 1.0f, 15.0f, 35.0f}));

TEST_F(Steering, AFullLockHeldAtSpeedBendsThePathWithoutSliding) {
    for (float kmh : {50.0f, 80.0f}) {
        SCOPED_TRACE(kmh);
        reach(kmh);
        inputs().yAxis = 0.3f;
        inputs().xAxis = -1.0f;
        rig.seconds(2.0f);
        EXPECT_FALSE(car.controller->sliding());
        // Cornering v * yaw rate: near the limit the lock is held to, and far from the tyres' grip.
        const float cornering = car.controller->speed() * glm::radians(std::abs(yawRate()));
        EXPECT_GT(cornering, car.controller->corneringLimit * 0.5f);
        EXPECT_LT(cornering, car.controller->corneringLimit * 1.3f);
        inputs().xAxis = 0.0f;
        rig.seconds(3.0f);
    }
}

TEST_F(Steering, StandingStillTheWheelsTurnToTheFullLockAtTheRate) {
    inputs().xAxis = 1.0f;
    rig.seconds(0.2f);
    EXPECT_NEAR(car.controller->steering(), 0.5f, 0.01f);
    rig.seconds(0.3f);
    EXPECT_NEAR(car.controller->steerAngle(), car.controller->lowSpeedSteerAngle, 0.01f);
}

TEST_F(Steering, TheBrakesStopItFromFiftyWithinFifteenMetres) {
    // The brake pedal (a reverse request while rolling forward), and the space bar's handbrake.
    for (bool handbrake : {false, true}) {
        SCOPED_TRACE(handbrake ? "space bar" : "brake pedal");
        reach(50.0f);
        const glm::vec3 from = car.car.root->transform().position();
        if (handbrake)
            rig.input.keyDown(Key::Space);
        else
            inputs().yAxis = -1.0f;
        for (int i = 0; i < 500 && car.controller->forwardSpeed() > 0.1f; ++i) rig.step();
        EXPECT_LT(glm::length(car.car.root->transform().position() - from), 15.0f);
        EXPECT_GT(car.car.root->transform().up().y, 0.9f) << "upright";
        EXPECT_LT(std::abs(heading()), 10.0f) << "straight on";
        rig.input.keyUp(Key::Space);
        inputs().yAxis = 0.0f;
        rig.seconds(2.0f);
    }
}

} // namespace

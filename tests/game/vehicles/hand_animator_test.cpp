// The steering-wheel animation: the wheel lock over speed, the steered wheel, the model's smoothing
// toward lock x input x 10, and the random play drawn from the run's seeded source.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/quiet_log.h"
#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;
using engine::testing::QuietLog;
using engine::testing::VehicleRig;

namespace {

struct LockCase {
    float kmh;
    float lock;
};

class WheelLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(WheelLock, FallsFromThirtyTwoAtRestToOneAtOneHundredSixtyTwo) {
    game::HandAnimatorControl hands;
    EXPECT_NEAR(hands.wheelLock(GetParam().kmh), GetParam().lock, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WheelLock,
                         ::testing::Values(LockCase{0.0f, 32.0f}, LockCase{100.0f, 12.86f}, LockCase{81.0f, 16.5f},
                                           LockCase{162.0f, 1.0f}, LockCase{250.0f, 1.0f}));

class Hands : public ::testing::Test {
protected:
    void SetUp() override {
        rig.floor();
        car = rig.vehicle("Car", {0, 1.0f, 0});
        // The vehicle steers its wheels after the hands, at its own rate; here it steers the right one
        // only, so the left shows what the hands wrote.
        car.controller->frontWheels = {Ref<WheelCollider>(car.car.wheels[1])};
        rig.seconds(1.0f);
        rot = car.steerWheel->transform().localRotation();
    }
    float modelAngleAboutColumn() const {
        const glm::quat spin = glm::inverse(rot) * car.steerWheel->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(spin.y, spin.w));
    }

    VehicleRig rig;
    VehicleRig::Vehicle car;
    glm::quat rot;
};

TEST_F(Hands, StandingStillWithACentredInputTheWheelAndTheModelRestAtZero) {
    rig.seconds(3.0f);
    EXPECT_NEAR(car.car.wheels[0]->steerAngle(), 0.0f, 1e-4f);
    EXPECT_NEAR(car.hands->steerWheelAngle, 0.0f, 0.01f);
    EXPECT_NEAR(car.hands->playOffset(), 0.0f, 0.01f) << "no play at speed 0";
}

TEST_F(Hands, TheModelClosesAFractionOfTheGapEachStepAndTheWheelSteersAtOnce) {
    // Full right at rest: the wheel takes the whole lock, the model heads for 320 degrees at a fiftieth
    // of the gap per step (one step of 0.02 s times a rotate factor of 1).
    car.controller->inputs().xAxis = 1.0f;
    car.controller->Steer_Val = 1.0f;
    float expected = 0.0f;
    for (int i = 0; i < 5; ++i) {
        rig.step();
        expected += (320.0f - expected) * 0.02f;
        EXPECT_NEAR(car.hands->steerWheelAngle, expected, 0.1f) << "step " << i;
    }
    EXPECT_NEAR(car.car.wheels[0]->steerAngle(), 32.0f, 0.05f);
    EXPECT_NEAR(modelAngleAboutColumn(), car.hands->steerWheelAngle, 0.2f) << "the model turns about its own column";
    // A faster factor closes more of the gap; above one step's worth it jumps onto the target.
    car.hands->steerWheelRotateFactor = 100.0f;
    rig.step();
    EXPECT_NEAR(car.hands->steerWheelAngle, 320.0f, 0.2f);
}

TEST_F(Hands, InKeyboardModeTheHorizontalAxisSteers) {
    car.controller->InputMode_val = packages::Input_::keyboard;
    rig.input.setAxisHold("Horizontal", -0.5f);
    rig.step();
    EXPECT_NEAR(car.car.wheels[0]->steerAngle(), -16.0f, 0.05f);
}

// A body gliding at 100 km/h without gravity or drag carries the animation at a steady speed.
struct Glide {
    explicit Glide(std::uint32_t seed) {
        rig.random.reseed(seed);
        GameObject& o = rig.scene.world.object("Glider");
        auto& body = o.addComponent<RigidBody>();
        body.setUseGravity(false);
        body.setLinearDamping(0.0f);
        o.addComponent<BoxCollider>();
        hands = &o.addComponent<game::HandAnimatorControl>();
        rig.step();
        body.setVelocity({0, 0, 100.0f / 3.6f});
    }
    std::vector<float> offsets(int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            rig.step();
            out.push_back(hands->playOffset());
        }
        return out;
    }
    QuietLog quiet; // the glider has no wheel, vehicle or model to drive
    VehicleRig rig;
    game::HandAnimatorControl* hands;
};

TEST(HandsPlay, AtOneHundredTheModelsPlayIsDrawnWithinFortyDegreesAndRepeatsWithTheSeed) {
    Glide glide(42);
    const auto offsets = glide.offsets(500);
    int changes = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_LE(std::abs(offsets[i]), 40.0f + 1e-3f);
        if (i > 0 && offsets[i] != offsets[i - 1]) ++changes;
    }
    // Redrawn every 0.2 to 1.0 s over 10 s: between 10 and 50 draws.
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 50);
    EXPECT_EQ(Glide(42).offsets(500), offsets);
    EXPECT_NE(Glide(43).offsets(500), offsets);
}

TEST(HandsPlay, WithoutItsReferencesItSaysSoOnceEachAndKeepsStepping) {
    LogCapture log;
    Glide glide(1);
    glide.offsets(50);
    for (const char* field : {"tyre", "carSteer", "steerWheel"})
        EXPECT_EQ(log.count(std::string("the field ") + field + " refers to nothing"), 1) << field;
}

TEST(HandsPlay, TheFirstPlayIsDrawnOnTheSecondStep) {
    Glide glide(1);
    // The constructor's step ran at rest: the timer went from 0 to -0.02 without a draw.
    const auto first = glide.offsets(1);
    EXPECT_NE(first.front(), 0.0f);
}

} // namespace

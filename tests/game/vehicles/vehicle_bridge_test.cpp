// The control bridge: on-screen values into the active vehicle's record, the input step's clamps and
// direction, the held Q and E keys, the space bar brake, the choice of the active vehicle, the camera.
#include <gtest/gtest.h>

#include "game/vehicles/vehicle_manager.h"
#include "tests/support/quiet_log.h"
#include "tests/packages/vehicle/support/vehicle_rig.h"

using namespace engine;
using engine::testing::QuietLog;
using engine::testing::VehicleRig;
using packages::Input_;

namespace {

// Holds one car on a floor and no manager: a test calls `manager` for itself, after arranging
// which vehicles are shown, because that state decides which one is driven.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        rig.floor();
        car = rig.vehicle("Car", {0, 1.0f, 0});
        // The car is placed at height 1, so it gets a second to come down before a test sends
        // anything.
        rig.seconds(1.0f);
    }
    // A manager created with `cars` in car_Controller, as a scene file would list them.
    game::VehicleManager& manager(std::vector<packages::VehicleController*> cars, bool withCams = true) {
        GameObject& o = rig.scene.world.object("VehicleManager");
        // The object stays inactive until the list and both views are filled in, so the manager
        // does not come to life with an empty list. Activating it at the end stands in for a scene
        // load.
        o.setActive(false);
        auto& m = o.addComponent<game::VehicleManager>();
        // A null pointer is accepted and becomes an empty entry, which one test uses on purpose.
        for (auto* c : cars) m.car_Controller.emplace_back(c);
        if (withCams) {
            cam1 = &rig.scene.world.object("Cam1");
            cam2 = &rig.scene.world.object("Cam2");
            cam2->setActive(false);
            m.cam1 = Ref<GameObject>(cam1);
            m.cam2 = Ref<GameObject>(cam2);
        }
        o.setActive(true);
        return m;
    }
    // Returns a reference to the live record, so a value read after a step shows what that step
    // wrote.
    packages::VehicleInputs& inputs() { return car.controller->inputs(); }

    // Members are built in this order and destroyed in reverse, so the log capture is in place
    // before the rig exists and outlasts it.
    QuietLog quiet;
    LogCapture log;
    VehicleRig rig;
    VehicleRig::Vehicle car;
    GameObject* cam1 = nullptr;
    GameObject* cam2 = nullptr;
};

// One pair of sent values and the record expected a step later. The direction is the sign of the
// clamped throttle: 2.5 becomes 1 with direction 1, while -0.2 stays -0.2 with direction -1, and 0
// gives 0.
struct StepCase {
    const char* name;
    float acc, steer;             // sent by the on-screen controls
    float yAxis, xAxis, direction; // the record after the next step
};

class InputStep : public Bridge, public ::testing::WithParamInterface<StepCase> {};

TEST_P(InputStep, ClampsTheSentValuesAndDerivesTheDirection) {
    const StepCase& c = GetParam();
    auto& m = manager({car.controller});
    m.Acc_Input(c.acc);
    m.Steer_Input(c.steer);
    // The call stores the raw number and the clamp belongs to the step, so a reader between the
    // two can see a value outside -1 to 1.
    EXPECT_EQ(inputs().yAxis, c.acc) << "unclamped until the step";
    EXPECT_EQ(inputs().xAxis, c.steer);
    rig.step();
    EXPECT_FLOAT_EQ(inputs().yAxis, c.yAxis);
    EXPECT_FLOAT_EQ(inputs().xAxis, c.xAxis);
    EXPECT_FLOAT_EQ(car.controller->Steer_Val, c.xAxis);
    EXPECT_EQ(inputs().direction, c.direction);
    // A second step without a new call must neither reset the value nor change it again.
    rig.step();
    EXPECT_FLOAT_EQ(inputs().yAxis, c.yAxis) << "a sent value holds until the next call";
}

INSTANTIATE_TEST_SUITE_P(Values, InputStep,
                         ::testing::Values(StepCase{"ThrottleAboveOne", 2.5f, 0.0f, 1.0f, 0.0f, 1.0f},
                                           StepCase{"SteerBelowMinusOne", 0.0f, -3.0f, 0.0f, -1.0f, 0.0f},
                                           StepCase{"ZeroIsNeutral", 0.0f, 0.4f, 0.0f, 0.4f, 0.0f},
                                           StepCase{"SmallNegativeReverses", -0.2f, 0.0f, -0.2f, 0.0f, -1.0f},
                                           StepCase{"BrakeButtonsMinusOne", -1.0f, 1.0f, -1.0f, 1.0f, -1.0f},
                                           StepCase{"InRangeKept", 0.5f, -0.25f, 0.5f, -0.25f, 1.0f},
                                           StepCase{"FarBelow", -7.0f, 9.0f, -1.0f, 1.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A throttle of 0.3 is sent first so that the record holds something a brake call could disturb;
// zero would hide a reset.
TEST_F(Bridge, BrakeInputChangesNothingAndMobilePlayNeverBrakes) {
    auto& m = manager({car.controller});
    m.Acc_Input(0.3f);
    rig.step();
    m.Brake_Input();
    rig.step();
    EXPECT_FLOAT_EQ(inputs().yAxis, 0.3f);
    EXPECT_FALSE(car.controller->brake);
    EXPECT_EQ(car.controller->brakeTorque, 0.0f);
}

// `flipped` follows from whether `steps` is odd: three steps flip the switch three times and leave
// it reversed, four bring it back to where it began.
struct HeldKeyCase {
    const char* name;
    Key key;
    int steps;
    bool flipped;
};

class HeldKey : public Bridge, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKey, FlipsItsSwitchInEveryStepItIsDown) {
    const HeldKeyCase& c = GetParam();
    auto& v = *car.controller;
    // Bound by reference, so the last check reads the switch as it stands after the steps, while
    // `before` keeps a copy of the starting value.
    bool& sw = c.key == Key::Q ? v.allWheelDrive : v.antiLock;
    const bool before = sw;
    rig.input.keyDown(c.key);
    rig.steps(c.steps);
    rig.input.keyUp(c.key);
    // Three is odd on purpose: a switch that went on flipping after the key was released would end
    // up the other way round.
    rig.steps(3);
    EXPECT_EQ(sw, c.flipped ? !before : before);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey,
                         ::testing::Values(HeldKeyCase{"QTwoSteps", Key::Q, 2, false}, HeldKeyCase{"QThreeSteps", Key::Q, 3, true},
                                           HeldKeyCase{"EOneStep", Key::E, 1, true}, HeldKeyCase{"EFourSteps", Key::E, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bridge, TheSpaceBarBrakesWithTheMaximumTorqueInBothModes) {
    for (Input_ mode : {Input_::mobile, Input_::keyboard}) {
        car.controller->InputMode_val = mode;
        rig.input.keyDown(Key::Space);
        rig.step();
        EXPECT_TRUE(car.controller->brake);
        EXPECT_EQ(car.controller->brakeTorque, car.controller->maxBrakeTorque);
        rig.input.keyUp(Key::Space);
        rig.step();
        EXPECT_FALSE(car.controller->brake);
        EXPECT_EQ(car.controller->brakeTorque, 0.0f);
    }
    // Whatever else set the brake, a step without the space bar lets it off.
    car.controller->brake = true;
    // The torque is set by hand with no key down, so the zero below can come from nothing but the
    // step.
    car.controller->brakeTorque = 500.0f;
    rig.step();
    EXPECT_FALSE(car.controller->brake);
    EXPECT_EQ(car.controller->brakeTorque, 0.0f);
}

// In keyboard mode the step overwrites the record from the axes. The sent throttle of 1 is gone
// after one step because the vertical axis rests at 0, and the direction follows the axis too.
TEST_F(Bridge, KeyboardModeTakesTheAxesAndIgnoresTheOnScreenValue) {
    car.controller->InputMode_val = Input_::keyboard;
    auto& m = manager({car.controller});
    m.Acc_Input(1.0f);
    rig.step();
    EXPECT_EQ(inputs().yAxis, 0.0f);
    EXPECT_EQ(inputs().direction, 0.0f);
    rig.input.setAxisHold("Vertical", -0.5f);
    rig.input.setAxisHold("Horizontal", 1.0f);
    // Sent against the horizontal axis, -1 to its 1, so the sign of the result tells which source
    // won.
    m.Steer_Input(-1.0f);
    rig.step();
    EXPECT_FLOAT_EQ(inputs().yAxis, -0.5f);
    EXPECT_FLOAT_EQ(inputs().xAxis, 1.0f);
    EXPECT_FLOAT_EQ(car.controller->Steer_Val, 1.0f);
    EXPECT_EQ(inputs().direction, -1.0f);
}

// The manager keeps the last entry that is active when it is created. Of the three listed here the
// last is hidden, so the choice falls on the second.
TEST_F(Bridge, TheLastShownEntryIsDrivenAndTheEarlierGetsNothing) {
    auto second = rig.vehicle("Second", {10.0f, 1.0f, 0});
    auto hidden = rig.vehicle("Hidden", {-10.0f, 1.0f, 0});
    hidden.car.root->setActive(false);
    auto& m = manager({car.controller, second.controller, hidden.controller});
    EXPECT_EQ(m.activeCar(), second.controller);
    m.Acc_Input(1.0f);
    rig.step();
    EXPECT_EQ(second.controller->inputs().yAxis, 1.0f);
    EXPECT_EQ(inputs().yAxis, 0.0f);
    // Shown later: still not followed.
    hidden.car.root->setActive(true);
    // The choice is not made again: showing the third car later leaves the calls going to the
    // second.
    m.Steer_Input(0.5f);
    EXPECT_EQ(hidden.controller->inputs().xAxis, 0.0f);
    EXPECT_EQ(m.activeCar(), second.controller);
}

// Covers both kinds of unusable entry, a hidden vehicle and an empty one. With neither to drive,
// each call writes its own line and leaves the hidden car's record alone.
TEST_F(Bridge, WithoutAnActiveVehicleTheControlsDoNothingAndSaySo) {
    car.car.root->setActive(false);
    auto& m = manager({car.controller, nullptr});
    EXPECT_EQ(m.activeCar(), nullptr);
    m.Acc_Input(1.0f);
    m.Steer_Input(1.0f);
    EXPECT_EQ(log.count("Acc_Input has no vehicle to drive"), 1);
    EXPECT_EQ(log.count("Steer_Input has no vehicle to drive"), 1);
    EXPECT_EQ(inputs().yAxis, 0.0f);
    EXPECT_EQ(inputs().xAxis, 0.0f);
}

// The views follow a flag that each press turns over, not what is showing. It starts false, so the
// first press gives the inner view even with both cameras on.
TEST_F(Bridge, ChangeCamShowsTheInnerViewFirstAndTheFollowViewOnTheSecondPress) {
    auto& m = manager({car.controller});
    // The first press shows cam2 whatever the scene showed.
    cam2->setActive(true);
    m.ChangeCam();
    EXPECT_FALSE(cam1->activeSelf());
    EXPECT_TRUE(cam2->activeSelf());
    EXPECT_TRUE(m.innerCam());
    m.ChangeCam();
    EXPECT_TRUE(cam1->activeSelf());
    EXPECT_FALSE(cam2->activeSelf());
    EXPECT_FALSE(m.innerCam());
    EXPECT_TRUE(log.lines().empty());
}

// The flag turns over even when a view is missing, so the presses keep alternating. With both
// gone, a single line names the two together.
TEST_F(Bridge, ChangeCamWithAMissingViewSwitchesTheOtherAndWritesOneLine) {
    auto& m = manager({car.controller});
    m.cam2 = {};
    m.ChangeCam();
    EXPECT_FALSE(cam1->activeSelf());
    EXPECT_TRUE(m.innerCam());
    EXPECT_EQ(log.count("ChangeCam has no cam2"), 1);
    m.cam1 = {};
    // Cleared so that the line count below covers the second press alone.
    log.clear();
    m.ChangeCam();
    EXPECT_FALSE(m.innerCam());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ChangeCam has no cam1 and cam2"));
}

} // namespace

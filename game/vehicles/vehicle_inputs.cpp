/*
 * Turns axis values into one vehicle's controls for the step. The axes live on between calls, so
 * in mobile mode the last values written are reused, clamped in place: 1.7 becomes and stays 1.
 * Without an input service the keys count as released, which lets the brake go.
 */
#include "game/vehicles/vehicle_inputs.h"

#include <algorithm>

#include "engine/input/input.h"

namespace game {

void VehicleInputs::Main(packages::VehicleController& controller) {
    const auto* input = controller.engine().service<engine::Input>();
    if (controller.InputMode_val == packages::Input_::keyboard && input) {
        yAxis = input->axis(engine::Axis::Vertical);
        xAxis = input->axis(engine::Axis::Horizontal);
    }
    xAxis = std::clamp(xAxis, -1.0f, 1.0f);
    yAxis = std::clamp(yAxis, -1.0f, 1.0f);
    controller.Steer_Val = xAxis;
    // Only exactly 0 is neutral: 0.01 gives 1 and -0.01 gives -1.
    direction = yAxis > 0.0f ? 1.0f : yAxis == 0.0f ? 0.0f : -1.0f;

    // Held, not just pressed: the switches flip in every step the key stays down.
    if (input && input->keyHeld(engine::Key::Q)) controller.allWheelDrive = !controller.allWheelDrive;
    if (input && input->keyHeld(engine::Key::E)) controller.antiLock = !controller.antiLock;
    const bool space = input && input->keyHeld(engine::Key::Space);
    controller.brake = space;
    controller.brakeTorque = space ? controller.maxBrakeTorque : 0.0f;
}

packages::VehicleInputsFactory vehicleInputsFactory() {
    return {[] { return std::make_unique<VehicleInputs>(); }};
}

} // namespace game

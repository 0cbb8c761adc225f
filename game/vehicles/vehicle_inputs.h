#pragma once
// VehicleInputs: the game's input routine for a vehicle's record. Once per physics step it takes the
// keyboard axes in keyboard mode (in mobile mode what VehicleManager wrote stays), clamps both values,
// leaves the steering in the vehicle's Steer_Val, derives the driving direction, flips all-wheel drive
// and anti-lock while Q and E are held, and sets the brake from the space bar in both modes.

#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/vehicle_inputs.h"

namespace game {

class VehicleInputs final : public packages::VehicleInputs {
public:
    void Main(packages::VehicleController& controller) override;
};

// Makes a game VehicleInputs for each vehicle; installed as the engine's VehicleInputsFactory service.
packages::VehicleInputsFactory vehicleInputsFactory();

} // namespace game

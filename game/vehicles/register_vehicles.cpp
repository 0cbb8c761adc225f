#include "game/vehicles/register_vehicles.h"

#include "engine/io/type_registry.h"
#include "game/vehicles/centre_of_mass.h"
#include "game/vehicles/hand_animator_control.h"
#include "game/vehicles/vehicle_manager.h"

namespace game {

void registerVehiclesTypes(engine::io::TypeRegistry& registry) {
    using M = VehicleManager;
    registry.add<M>("VehicleManager")
        .field("car_Controller", &M::car_Controller)
        .field("cam1", &M::cam1)
        .field("cam2", &M::cam2)
        .handler("Acc_Input", &M::Acc_Input)
        .handler("Steer_Input", &M::Steer_Input)
        .handler("Brake_Input", &M::Brake_Input)
        .handler("ChangeCam", &M::ChangeCam);
    registry.add<CentreOfMass>("CentreOfMass").field("com", &CentreOfMass::com).field("rb", &CentreOfMass::rb).handler("Main", &CentreOfMass::Main);
    using H = HandAnimatorControl;
    registry.add<H>("HandAnimatorControl")
        .field("tyre", &H::tyre)
        .field("carSteer", &H::carSteer)
        .field("steerWheel", &H::steerWheel)
        .field("steerWheelAngle", &H::steerWheelAngle)
        .field("steerWheelRotateFactor", &H::steerWheelRotateFactor)
        .field("lowestSpeedAtSteer", &H::lowestSpeedAtSteer)
        .field("lowSpeedSteerAngle", &H::lowSpeedSteerAngle)
        .field("highSpeedSteerAngle", &H::highSpeedSteerAngle);
}

} // namespace game

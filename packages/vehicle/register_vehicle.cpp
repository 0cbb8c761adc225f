#include "packages/vehicle/register_vehicle.h"

#include "engine/io/type_registry.h"
#include "packages/vehicle/follow_camera.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/vehicle_sound.h"
#include "packages/vehicle/wheel_model.h"

namespace packages {

void registerVehicleTypes(engine::io::TypeRegistry& registry) {
    using V = VehicleController;
    registry.add<V>("VehicleController")
        .field("InputMode_val", &V::InputMode_val, {{"mobile", Input_::mobile}, {"keyboard", Input_::keyboard}})
        .field("Steer_Val", &V::Steer_Val)
        .field("frontWheels", &V::frontWheels)
        .field("rearWheels", &V::rearWheels)
        .field("maxMotorTorque", &V::maxMotorTorque)
        .field("topSpeed", &V::topSpeed)
        .field("reverseTopSpeed", &V::reverseTopSpeed)
        .field("gears", &V::gears)
        .field("lowSpeedSteerAngle", &V::lowSpeedSteerAngle)
        .field("highSpeedSteerAngle", &V::highSpeedSteerAngle)
        .field("highSpeedSteerAt", &V::highSpeedSteerAt)
        .field("downforce", &V::downforce)
        .field("allWheelDrive", &V::allWheelDrive)
        .field("antiLock", &V::antiLock)
        .field("maxBrakeTorque", &V::maxBrakeTorque);
    using S = VehicleSound;
    registry.add<S>("VehicleSound")
        .field("vehicle", &S::vehicle)
        .field("engineSource", &S::engineSource)
        .field("engineClips", &S::engineClips)
        .field("tyreSource", &S::tyreSource)
        .field("screechClip", &S::screechClip);
    registry.add<WheelModel>("WheelModel").field("wheel", &WheelModel::wheel);
    using F = FollowCamera;
    registry.add<F>("FollowCamera")
        .field("target", &F::target)
        .field("distance", &F::distance)
        .field("height", &F::height)
        .field("lookHeight", &F::lookHeight)
        .field("headingLag", &F::headingLag)
        .field("positionLag", &F::positionLag);
}

} // namespace packages

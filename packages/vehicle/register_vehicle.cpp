/*
 * Hands the vehicle package's component types to the type registry in one describeAll call; a new
 * component must join that list to be registered here.
 */
#include "packages/vehicle/register_vehicle.h"

#include "engine/io/type_registry.h"
#include "packages/vehicle/follow_camera.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/vehicle_smoke.h"
#include "packages/vehicle/vehicle_sound.h"
#include "packages/vehicle/wheel_model.h"

namespace packages {

void registerVehicleTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<VehicleController, VehicleSound, VehicleSmoke, WheelModel, FollowCamera>();
}

} // namespace packages

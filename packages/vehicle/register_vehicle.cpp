/*
 * Pairs each vehicle component type with the name scene files use for it. The strings stand apart
 * from the class names, so a renamed class must keep its string for existing scenes.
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
    registry.describe<VehicleController>("VehicleController");
    registry.describe<VehicleSound>("VehicleSound");
    registry.describe<VehicleSmoke>("VehicleSmoke");
    registry.describe<WheelModel>("WheelModel");
    registry.describe<FollowCamera>("FollowCamera");
}

} // namespace packages

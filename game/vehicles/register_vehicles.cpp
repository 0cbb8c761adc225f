/*
 * Hands the vehicle behaviours to the scene type registry in one call.
 */
#include "game/vehicles/register_vehicles.h"

#include "engine/io/type_registry.h"
#include "game/vehicles/centre_of_mass.h"
#include "game/vehicles/hand_animator_control.h"
#include "game/vehicles/hands_on_wheel.h"
#include "game/vehicles/road_edge_lights.h"
#include "game/vehicles/road_route.h"
#include "game/vehicles/route_arrow.h"
#include "game/vehicles/speed_text.h"
#include "game/vehicles/vehicle_manager.h"

namespace game {

void registerVehiclesTypes(engine::io::TypeRegistry& registry) {
    // A new behaviour needs its header above and its type in this list; VehicleInputs is absent
    // because a factory makes it and it has no describe.
    registry.describeAll<VehicleManager, CentreOfMass, HandAnimatorControl, HandsOnWheel, RoadRoute, RoadEdgeLights, RouteArrow, SpeedText>();
}

} // namespace game

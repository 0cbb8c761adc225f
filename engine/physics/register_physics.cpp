/*
 * Describes the physics components to a type registry in a single call; a new component type has
 * to join this list to be described with the others.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/show_while_inside.h"
#include "engine/physics/surface_drag.h"
#include "engine/physics/trigger_event.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

void registerPhysicsTypes(io::TypeRegistry& registry) {
    registry.describeAll<BoxCollider, SphereCollider, CapsuleCollider, RigidBody, ShowWhileInside, SurfaceDrag, TriggerEvent,
                          WheelCollider>();
}

} // namespace engine

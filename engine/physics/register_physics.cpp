/*
 * Binds the names used in scene files to the members of the physics components. Types registered
 * with add list their fields here, while those registered with describe supply their own list
 * through a static describe function. The strings are the file format: changing one stops existing
 * scenes from matching it.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/show_while_inside.h"
#include "engine/physics/surface_drag.h"
#include "engine/physics/trigger_event.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

// Fields point straight at private members, so this function has to be a friend of those classes.
// Loading through them runs no setter and queues no change, which suits values read before the
// component joins the world.
void registerPhysicsTypes(io::TypeRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider")
        .field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("size", &BoxCollider::size_).range(0, 1e6);
    registry.add<SphereCollider>("SphereCollider")
        .field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("radius", &SphereCollider::radius_).range(0, 1e6);
    registry.add<CapsuleCollider>("CapsuleCollider")
        .field("isTrigger", &Collider::isTrigger_)
        .field("center", &Collider::center_)
        .field("radius", &CapsuleCollider::radius_)
        .range(0, 1e6)
        .field("height", &CapsuleCollider::height_)
        .range(0, 1e6)
        .field("direction", &CapsuleCollider::direction_);
    registry.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("linearDamping", &RigidBody::linearDamping_)
        .field("angularDamping", &RigidBody::angularDamping_)
        .field("centreOfMass", &RigidBody::centreOfMass_);
    registry.describe<ShowWhileInside>("ShowWhileInside");
    registry.describe<SurfaceDrag>("SurfaceDrag");
    registry.describe<TriggerEvent>("TriggerEvent");
    registry.add<WheelCollider>("WheelCollider")
        .field("radius", &WheelCollider::radius_)
        .field("suspensionDistance", &WheelCollider::suspensionDistance_)
        .field("spring", &WheelCollider::spring_)
        .field("damper", &WheelCollider::damper_)
        .field("friction", &WheelCollider::friction_)
        .field("center", &WheelCollider::center_);
}

} // namespace engine

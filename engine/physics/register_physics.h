#pragma once
// The physics types as scene files name them: BoxCollider, SphereCollider, CapsuleCollider ("isTrigger",
// "center" and their sizes), RigidBody ("mass", "useGravity", "isKinematic", "freezeRotation",
// "linearDamping", "angularDamping", "centreOfMass") and WheelCollider ("radius", "suspensionDistance",
// "spring", "damper", "friction", "center"). Fields are read before the object is shown, when the
// component joins the world.

#include "engine/io/type_registry.h"

namespace engine {

void registerPhysicsTypes(io::TypeRegistry& registry);

} // namespace engine

#pragma once
// Bullet shapes for colliders, with the object's scale baked in, and the poses colliders and bodies take
// in the world.

#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"

namespace engine {
class RigidBody;
}

namespace engine::physics::detail {

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, glm::vec3 scale);

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The collider's shape centre and rotation in the world, and the scale of its object.
Pose colliderPose(const Collider& collider);
glm::vec3 colliderScale(const Collider& collider);
// The Bullet pose of a body: its object's pose moved to the centre of mass.
btTransform bodyTransform(const RigidBody& body);
// A collider's pose in the frame of its body's centre of mass.
btTransform childTransform(const RigidBody& body, const Collider& collider);

} // namespace engine::physics::detail

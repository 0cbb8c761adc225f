#pragma once
// Shape casts: sweeping a capsule through the physics world and finding the first solid collider in
// its way, for the character controller's movement. Trigger volumes are never hit; the colliders of
// one object tree (the character's own) can be left out.

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;

// An upright capsule: its centre, radius and height end to end (caps included).
struct CapsuleShape {
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

struct ShapeCastHit {
    Collider* collider = nullptr;
    // How far along the sweep the capsule first touches, 0..1.
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    // The surface normal at the point, facing the capsule.
    glm::vec3 normal{0.0f};
};

struct ShapeCastFilter {
    LayerMask layers = kDefaultRaycastLayers;
    // Colliders on this object and below it are passed through.
    const GameObject* ignore = nullptr;
    // False: only static colliders stop the sweep; rigid bodies (kinematic or moving) are passed through.
    bool bodies = true;
};

// The first solid collider the capsule touches when swept by `motion`; surfaces that the motion moves
// away from (touching at the start, normal along the motion) are passed through, so a capsule resting
// on the ground can always leave it.
std::optional<ShapeCastHit> capsuleCast(PhysicsWorld& world, const CapsuleShape& capsule, glm::vec3 motion,
                                        const ShapeCastFilter& filter = {});

} // namespace engine

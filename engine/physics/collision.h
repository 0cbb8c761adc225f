#pragma once
// What a solid contact callback receives (Behaviour::onCollisionEnter/Stay/Exit): the other collider,
// its rigid body and the contact points of this step. Trigger callbacks receive the other Collider alone.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the other collider toward the one receiving the callback.
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidbody = nullptr; // the other collider's body, nullptr for a static collider
    // Velocity of the other body's surface relative to the receiver's, at the first contact point.
    glm::vec3 relativeVelocity{0.0f};
    // Empty on exit.
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;
};

} // namespace engine

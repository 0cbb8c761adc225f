#pragma once
// RigidBody: makes its object, and the colliders on it and its children, move under physics. A dynamic
// body is moved by gravity, forces and contacts and writes its pose back to the Transform after each
// step; a kinematic body follows its Transform (moved by code) and pushes dynamic bodies. Moving the
// Transform of a dynamic body by code teleports it and keeps its velocity. Objects without a body are
// static. A dynamic body left slow for two seconds sleeps until a contact, a force, a velocity, a moved
// Transform, a change of its settings or wakeUp() wakes it; kinematic bodies and vehicles never sleep.

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

namespace physics::detail {
struct BodySlot;
}

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared, over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

class RigidBody final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "RigidBody";
    static void describe(io::TypeBuilder<RigidBody>& type);

    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Takes effect at the next physics step; a body made dynamic again starts at rest.
    void setKinematic(bool kinematic);
    // Rotation locked: contacts and torques never turn the body (a standing character).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Fraction of the velocity lost per second, 0 to 1.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }

    // In the object's local space (unscaled); by default the object's origin.
    glm::vec3 centreOfMass() const { return centreOfMass_; }
    void setCentreOfMass(glm::vec3 local);

    // Velocity of the centre of mass, metres per second; zero while not in a world.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Whether physics has put the body to sleep: it rests, and costs nothing per step.
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics::detail::BodySlot;

    void settingsChanged();
    // The Bullet body, woken: what a force or a velocity is given to.
    btRigidBody* awakeBody();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    glm::vec3 centreOfMass_{0.0f};
    PhysicsWorld* world_ = nullptr;
    physics::detail::BodySlot* slot_ = nullptr;
};

} // namespace engine

/*
 * Carries a component's settings, velocities and forces to its Bullet body. Setters store the
 * value here and report a change to the world, which queues the body; they do not touch Bullet
 * themselves. Velocities, forces and torques go to the Bullet body at once, fetched through the
 * world, which first takes in changes still waiting. world_ is set by onEnable and cleared by
 * onDisable: without it, or without a body, velocities read as zero and writes do nothing.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/io/type_registry.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics::detail::toBt;
using physics::detail::toGlm;

namespace {

void logBadValue(const RigidBody& body, const char* what, float value) {
    Log::error("the rigid body on \"" + body.gameObject().path() + "\" needs " + what + "; it was given " + std::to_string(value));
}

} // namespace

// Covers a component destroyed while still enabled; after onDisable world_ is null, so the body is
// not removed twice.
RigidBody::~RigidBody() {
    if (world_) world_->remove(*this);
}

void RigidBody::onEnable() {
    world_ = physicsWorldOf(engine());
    if (world_) world_->add(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void RigidBody::settingsChanged() {
    if (world_) world_->changed(*this);
}

void RigidBody::setMass(float kilograms) {
    // The negated test also refuses NaN, which compares false with everything. A refused value
    // leaves the old mass in place.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) return logBadValue(*this, "a mass above 0", kilograms);
    // An equal value stops here, so that setting the same mass every frame does not queue the body
    // each time.
    if (mass_ == kilograms) return;
    mass_ = kilograms;
    settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    settingsChanged();
}

void RigidBody::setLinearDamping(float damping) {
    // Both ends are allowed, and NaN fails the test as well.
    if (!(damping >= 0.0f && damping <= 1.0f)) return logBadValue(*this, "a linear damping from 0 to 1", damping);
    linearDamping_ = damping;
    settingsChanged();
}

void RigidBody::setCentreOfMass(glm::vec3 local) {
    if (centreOfMass_ == local) return;
    centreOfMass_ = local;
    settingsChanged();
}

btRigidBody* RigidBody::awakeBody() {
    btRigidBody* body = world_ ? world_->bulletBody(*this) : nullptr;
    // The argument forces the wake-up for kinematic bodies too, which a plain activate() passes
    // over. It also restarts the count of time spent at rest.
    if (body) body->activate(true);
    return body;
}

bool RigidBody::isSleeping() const {
    // Uses bulletBody() rather than awakeBody(), which would wake the body being asked about. The
    // const_cast is needed because fetching the body may first build it.
    const btRigidBody* body = world_ ? world_->bulletBody(const_cast<RigidBody&>(*this)) : nullptr;
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() { awakeBody(); }

glm::vec3 RigidBody::velocity() const {
    btRigidBody* body = world_ ? world_->bulletBody(const_cast<RigidBody&>(*this)) : nullptr;
    return body ? toGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(glm::vec3 velocity) {
    if (btRigidBody* body = awakeBody()) body->setLinearVelocity(toBt(velocity));
}

glm::vec3 RigidBody::angularVelocity() const {
    btRigidBody* body = world_ ? world_->bulletBody(const_cast<RigidBody&>(*this)) : nullptr;
    return body ? toGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setAngularVelocity(glm::vec3 velocity) {
    if (btRigidBody* body = awakeBody()) body->setAngularVelocity(toBt(velocity));
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
    // Tested before awakeBody(), so a force on a kinematic body has no effect at all, not even a
    // wake-up.
    if (isKinematic_) return;
    btRigidBody* body = awakeBody();
    if (!body) return;
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(toBt(force)); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on a 2 kg body
    // is given as 6 N and comes out as 3 again.
    case ForceMode::Acceleration: body->applyCentralForce(toBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(toBt(force * mass_)); break;
    }
}

void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = awakeBody();
    if (!body) return;
    // Bullet takes the point as an offset from the centre of mass, along world axes. With the
    // centre at (1, 1, 0) and the point at (1, 2, 0) the arm is (0, 1, 0), and a push along +x
    // turns the body about -z.
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: body->applyForce(toBt(force), arm); break;
    case ForceMode::Acceleration: body->applyForce(toBt(force * mass_), arm); break;
    case ForceMode::Impulse: body->applyImpulse(toBt(force), arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(toBt(force * mass_), arm); break;
    }
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* body = awakeBody();
    if (!body) return;
    // Bullet applies this factor itself in applyTorque and applyTorqueImpulse but not in
    // setAngularVelocity, so the two cases that set the velocity multiply by it. An axis with
    // factor 0 then gains no spin.
    const btVector3 factor = body->getAngularFactor();
    switch (mode) {
    case ForceMode::Force: body->applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(toBt(torque)); break;
    // Angular accelerations and velocity changes ignore the inertia, as their names say.
    case ForceMode::Acceleration: {
        // The whole step's gain is added at once: 10 rad/s² with a step of 0.02 s adds 0.2 rad/s.
        // Each further call before the step adds its own share.
        const float step = engine().time().fixedDeltaTime();
        body->setAngularVelocity(body->getAngularVelocity() + toBt(torque * step) * factor);
        break;
    }
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + toBt(torque) * factor); break;
    }
}

// Binds the members themselves, not the setters, so filling a field queues no change; the values
// are picked up when onEnable adds the body to the world.
void RigidBody::describe(io::TypeBuilder<RigidBody>& type) {
    type.field("mass", &RigidBody::mass_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("linearDamping", &RigidBody::linearDamping_)
        .field("angularDamping", &RigidBody::angularDamping_)
        .field("centreOfMass", &RigidBody::centreOfMass_);
}

} // namespace engine

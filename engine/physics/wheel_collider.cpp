/*
 * Keeps a wheel's settings and its place in the physics world. Enabling registers the wheel with
 * the engine's world, and disabling or destroying it takes it out again. The setters that check
 * their number leave the old value in place when it is refused and log one error line naming the
 * wheel's object.
 */
#include "engine/physics/wheel_collider.h"

#include <cmath>

#include "engine/io/type_registry.h"
#include "engine/physics/detail/slots.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// The finite test refuses NaN and both infinities. Of the rest, 0 passes only where zeroAllowed is
// set, and a negative number never does.
bool accept(const WheelCollider& wheel, const char* what, float value, bool zeroAllowed) {
    if (std::isfinite(value) && (value > 0.0f || (zeroAllowed && value == 0.0f))) return true;
    Log::error("the wheel on \"" + wheel.gameObject().path() + "\" needs " + what + "; it was given " + std::to_string(value));
    return false;
}

} // namespace

// Covers a wheel destroyed while still enabled. After onDisable world_ is null, so the wheel is
// not removed twice.
WheelCollider::~WheelCollider() {
    if (world_) world_->remove(*this);
}

void WheelCollider::onEnable() {
    world_ = physicsWorldOf(engine());
    // Without a physics world the wheel stays unregistered, and the later removals are skipped by
    // the same null test.
    if (world_) world_->add(*this);
}

void WheelCollider::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
    // Forgets the last step's results, so a disabled wheel reports no ground and no spin. The
    // drawn position and rotation keep their last values.
    grounded_ = false;
    hit_ = WheelHit{};
    rpm_ = 0.0f;
}

void WheelCollider::setRadius(float metres) {
    if (accept(*this, "a radius above 0", metres, false)) radius_ = metres;
}

void WheelCollider::setSuspensionDistance(float metres) {
    if (accept(*this, "a suspension distance above 0", metres, false)) suspensionDistance_ = metres;
}

void WheelCollider::setFriction(float friction) {
    if (accept(*this, "a friction of 0 or more", friction, true)) friction_ = friction;
}

void WheelCollider::setCenter(glm::vec3 local) { center_ = local; }

void WheelCollider::setBrakeTorque(float newtonMetres) {
    if (accept(*this, "a brake torque of 0 or more", newtonMetres, true)) brakeTorque_ = newtonMetres;
}

std::optional<WheelHit> WheelCollider::groundHit() const {
    if (!grounded_) return std::nullopt;
    return hit_;
}

// Null while the wheel has no slot or its slot has no body, so callers must test the result.
RigidBody* WheelCollider::attachedRigidbody() const { return slot_ && slot_->body ? slot_->body->component : nullptr; }

void WheelCollider::describe(io::TypeBuilder<WheelCollider>& type) {
    type.field("radius", &WheelCollider::radius_)
        .field("suspensionDistance", &WheelCollider::suspensionDistance_)
        .field("spring", &WheelCollider::spring_)
        .field("damper", &WheelCollider::damper_)
        .field("friction", &WheelCollider::friction_)
        .field("center", &WheelCollider::center_);
}

} // namespace engine

#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/io/type_registry.h"
#include "engine/physics/surface_drag.h"

namespace packages {

namespace {

// Below this speed a standing vehicle counts as stopped: the transmission may change direction, and
// with no throttle the brakes hold it where it stands instead of letting it creep.
constexpr float kStoppedSpeed = 0.5f;
// Of the maximum brake torque: holding a stopped vehicle, and the engine's drag while coasting.
constexpr float kParkingHold = 0.3f;
constexpr float kEngineBraking = 0.03f;
// A wheel whose slide passes this is about to lock; anti-lock lets its brake off for the step.
constexpr float kLockingSkid = 0.5f;
constexpr float kAntiLockRelease = 0.4f;
constexpr float kSlidingSkid = 0.35f;
constexpr float kIdleRevs = 0.15f;

// Full torque up to three quarters of the limit, then fading to none at the limit.
float torqueShare(float speedAlong, float limit) {
    if (limit <= 0.0f) return 0.0f;
    return std::clamp((1.0f - speedAlong / limit) * 4.0f, 0.0f, 1.0f);
}

} // namespace

void VehicleController::awake() {
    if (auto* factory = engine().service<VehicleInputsFactory>(); factory && factory->make)
        if (auto record = factory->make()) inputs_ = std::move(record);
    if (!getComponent<engine::RigidBody>())
        engine::Log::error(gameObject().path() + ": VehicleController needs a RigidBody on its object; it will not drive");
}

float easedSteerLock(float atRest, float atSpeed, float speed, float fullAt) {
    const float t = fullAt > 0.0f ? std::clamp(speed / fullAt, 0.0f, 1.0f) : 1.0f;
    return atRest + (atSpeed - atRest) * t;
}

float VehicleController::steeringLock() const {
    return easedSteerLock(lowSpeedSteerAngle, highSpeedSteerAngle, speed_, highSpeedSteerAt);
}

VehicleController::Drive VehicleController::transmission(float throttle, float direction, float along) const {
    Drive drive;
    const float amount = std::abs(throttle);
    if (direction > 0.0f) {
        if (along < -kStoppedSpeed)
            drive.serviceBrake = amount * maxBrakeTorque;
        else
            drive.motor = amount * maxMotorTorque * torqueShare(along, topSpeed);
    } else if (direction < 0.0f) {
        if (along > kStoppedSpeed)
            drive.serviceBrake = amount * maxBrakeTorque;
        else
            drive.motor = -amount * maxMotorTorque * torqueShare(-along, reverseTopSpeed);
    } else {
        drive.serviceBrake = maxBrakeTorque * (std::abs(along) < kStoppedSpeed ? kParkingHold : kEngineBraking);
    }
    return drive;
}

void VehicleController::applyWheels(const Drive& drive) {
    const size_t driven = allWheelDrive ? frontWheels.size() + rearWheels.size() : rearWheels.size();
    const float perWheel = driven > 0 ? drive.motor / static_cast<float>(driven) : 0.0f;
    auto apply = [&](engine::WheelCollider& wheel, bool isDriven, float handbrake) {
        float braking = drive.serviceBrake;
        if (antiLock && braking > 0.0f) {
            auto hit = wheel.groundHit();
            if (hit && hit->skid > kLockingSkid) braking *= kAntiLockRelease;
        }
        wheel.setBrakeTorque(std::max(braking, handbrake));
        wheel.setMotorTorque(isDriven ? perWheel : 0.0f);
    };
    for (auto& ref : frontWheels)
        if (auto* wheel = ref.get()) {
            wheel->setSteerAngle(steerAngle_);
            apply(*wheel, allWheelDrive, 0.0f);
        }
    // The handbrake holds the rear wheels only, so the nose keeps steering while the tail slides.
    const float handbrake = brake ? brakeTorque : 0.0f;
    for (auto& ref : rearWheels)
        if (auto* wheel = ref.get()) apply(*wheel, true, handbrake);
}

void VehicleController::readBack() {
    sliding_ = false;
    for (const auto* list : {&frontWheels, &rearWheels})
        for (const auto& ref : *list)
            if (auto* wheel = ref.get(); wheel && speed_ > 2.0f)
                if (auto hit = wheel->groundHit(); hit && hit->skid > kSlidingSkid) sliding_ = true;
    const float fraction = topSpeed > 0.0f ? std::clamp(std::abs(forwardSpeed_) / topSpeed, 0.0f, 1.0f) : 0.0f;
    const int gearCount = std::max(gears, 1);
    const float inGear = fraction * static_cast<float>(gearCount);
    // Each gear climbs from part-way up the range, as if the clutch had just come in.
    const float climb = fraction >= 1.0f ? 1.0f : inGear - std::floor(inGear);
    const float low = inGear < 1.0f ? 0.0f : 0.45f;
    revs_ = kIdleRevs + (1.0f - kIdleRevs) * (low + (1.0f - low) * climb);
}

void VehicleController::applySurfaceDrag(engine::RigidBody& body) {
    float drag = 0.0f;
    int wheels = 0;
    for (const auto* list : {&frontWheels, &rearWheels})
        for (const auto& ref : *list)
            if (auto* wheel = ref.get()) {
                ++wheels;
                if (auto hit = wheel->groundHit()) drag += engine::surfaceDrag(hit->collider);
            }
    if (wheels == 0 || drag <= 0.0f) return;
    // Only the ground-plane speed: a car on grass still falls and bounces as it would on the road.
    const float keep = std::max(0.0f, 1.0f - drag / static_cast<float>(wheels) * engine().time().deltaTime());
    glm::vec3 v = body.velocity();
    body.setVelocity({v.x * keep, v.y, v.z * keep});
}

void VehicleController::fixedUpdate() {
    inputs_->Main(*this);
    auto* body = getComponent<engine::RigidBody>();
    if (!body) return;
    const glm::vec3 velocity = body->velocity();
    speed_ = glm::length(velocity);
    forwardSpeed_ = glm::dot(velocity, transform().forward());

    const float steer = std::clamp(inputs_->xAxis, -1.0f, 1.0f);
    const float throttle = std::clamp(inputs_->yAxis, -1.0f, 1.0f);
    steerAngle_ = steeringLock() * steer;
    applyWheels(transmission(throttle, inputs_->direction, forwardSpeed_));
    if (downforce > 0.0f) body->addForce(-transform().up() * downforce * speed_ * speed_);
    applySurfaceDrag(*body);
    readBack();
}

void VehicleController::describe(engine::io::TypeBuilder<VehicleController>& type) {
    type.field("InputMode_val", &VehicleController::InputMode_val, {{"mobile", Input_::mobile}, {"keyboard", Input_::keyboard}});
    SCENE_FIELDS(type, Steer_Val);
    SCENE_REQUIRED(type, frontWheels, rearWheels);
    SCENE_FIELDS(type, maxMotorTorque, topSpeed, reverseTopSpeed, gears, lowSpeedSteerAngle, highSpeedSteerAngle, highSpeedSteerAt,
                 downforce, allWheelDrive, antiLock, maxBrakeTorque);
}

} // namespace packages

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

void VehicleController::start() {
    rearGrip_.clear();
    for (const auto& ref : rearWheels) rearGrip_.push_back(ref.get() ? ref->friction() : 0.0f);
}

float easedSteerLock(float atRest, float atSpeed, float speed, float fullAt) {
    const float t = fullAt > 0.0f ? std::clamp(speed / fullAt, 0.0f, 1.0f) : 1.0f;
    return atRest + (atSpeed - atRest) * t;
}

float followSteering(float current, float wanted, float dt, float away, float back) {
    const bool outward = (wanted > 0.0f && wanted > current && current >= 0.0f) || (wanted < 0.0f && wanted < current && current <= 0.0f);
    if (outward) return wanted > current ? std::min(wanted, current + away * dt) : std::max(wanted, current - away * dt);
    const float stop = current * wanted < 0.0f ? 0.0f : wanted;
    return stop > current ? std::min(stop, current + back * dt) : std::max(stop, current - back * dt);
}

float VehicleController::wheelbase() const {
    auto axle = [this](const std::vector<engine::Ref<engine::WheelCollider>>& wheels) {
        float along = 0.0f;
        int count = 0;
        for (const auto& ref : wheels)
            if (const auto* wheel = ref.get()) {
                along += glm::dot(wheel->transform().position() - transform().position(), transform().forward());
                ++count;
            }
        return count > 0 ? along / static_cast<float>(count) : 0.0f;
    };
    return axle(frontWheels) - axle(rearWheels);
}

float VehicleController::steeringLock() const {
    const float eased = easedSteerLock(lowSpeedSteerAngle, highSpeedSteerAngle, speed_, highSpeedSteerAt);
    // A turn of radius r at speed v corners at v²/r, and the lock that turns on radius r is atan(wheelbase / r).
    const float base = wheelbase();
    if (corneringLimit <= 0.0f || base <= 0.0f || speed_ < 1.0f) return eased;
    return std::min(eased, glm::degrees(std::atan(base * corneringLimit / (speed_ * speed_))));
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
    const bool locked = handbrake > 0.0f && std::abs(forwardSpeed_) > kStoppedSpeed;
    for (size_t i = 0; i < rearWheels.size(); ++i)
        if (auto* wheel = rearWheels[i].get()) {
            apply(*wheel, true, handbrake);
            if (i < rearGrip_.size()) wheel->setFriction(rearGrip_[i] * (locked ? lockedGrip : 1.0f));
        }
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

    const float wanted = std::clamp(inputs_->xAxis, -1.0f, 1.0f);
    const float throttle = std::clamp(inputs_->yAxis, -1.0f, 1.0f);
    steering_ = followSteering(steering_, wanted, engine().time().deltaTime(), steerRate, steerReturnRate);
    steerAngle_ = steeringLock() * steering_;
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
                 steerRate, steerReturnRate, corneringLimit, downforce, allWheelDrive, antiLock, maxBrakeTorque,
                 lockedGrip);
}

} // namespace packages

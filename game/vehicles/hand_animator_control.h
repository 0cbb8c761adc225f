#pragma once
// HandAnimatorControl: each physics step steers one wheel with a lock that shrinks with speed, and turns
// the steering-wheel model after the steering input with a first-order smoothing and a little random
// play that grows with speed (redrawn every 0.2 to 1 s from the run's random source). It sits on the
// vehicle's object, beside its rigid body. Angles in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/core/random.h"
#include "engine/physics/wheel_collider.h"
#include "packages/vehicle/vehicle_controller.h"

namespace game {

class HandAnimatorControl : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "HandAnimatorControl";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<HandAnimatorControl>& type);

    engine::Ref<engine::WheelCollider> tyre;
    engine::Ref<packages::VehicleController> carSteer;
    engine::Ref<engine::GameObject> steerWheel;
    float steerWheelAngle = 0.0f;
    float steerWheelRotateFactor = 1.0f;
    float lowestSpeedAtSteer = 45.0f; // m/s
    float lowSpeedSteerAngle = 32.0f;
    float highSpeedSteerAngle = 1.0f;

    void start() override;
    void fixedUpdate() override;

    // The wheel lock at a speed in km/h.
    float wheelLock(float kilometresPerHour) const;
    float playOffset() const { return steerwheelOffset; }

private:
    float steeringInput() const;
    engine::Random& random();

    float speed = 0.0f; // km/h
    float oldAngle = 0.0f;
    float newAngle = 0.0f;
    float timer = 0.0f;
    float angleChangeTimer = 0.0f;
    float steerwheelOffset = 0.0f;
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Random ownRandom_; // only when the run installed no random source
};

} // namespace game

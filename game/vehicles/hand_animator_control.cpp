/*
 * Steers one road wheel and turns the cabin's steering wheel model in each physics step. Both
 * follow the same lock and input, but the model turns ten times as far, lags behind its target and
 * wavers with speed.
 */
#include "game/vehicles/hand_animator_control.h"

#include <algorithm>

#include "engine/io/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/common/game_services.h"

namespace game {

void HandAnimatorControl::start() {
    // The model's own rotation in the cabin: the spin is added to it, so the wheel stays in place
    // whichever way the vehicle faces when it first shows.
    if (auto* model = steerWheel.get()) rot = model->transform().localRotation();
    else MISSING_REFERENCE(steerWheel);
    if (!tyre) MISSING_REFERENCE(tyre);
    if (!carSteer) MISSING_REFERENCE(carSteer);
}

engine::Random& HandAnimatorControl::random() {
    auto* shared = engine().service<engine::Random>();
    return shared ? *shared : ownRandom_;
}

float HandAnimatorControl::wheelLock(float kilometresPerHour) const {
    // The speed arrives in km/h and the lock rule takes metres per second: 36 km/h is passed as
    // 10.
    return packages::easedSteerLock(lowSpeedSteerAngle, highSpeedSteerAngle, kilometresPerHour / 3.6f, lowestSpeedAtSteer);
}

float HandAnimatorControl::steeringInput() const {
    const auto* car = carSteer.get();
    if (!car) return 0.0f;
    if (car->InputMode_val == packages::Input_::keyboard) {
        const auto* input = engine().service<engine::Input>();
        return input ? input->axis(engine::Axis::Horizontal) : 0.0f;
    }
    return car->Steer_Val;
}

void HandAnimatorControl::fixedUpdate() {
    const float dt = engine().time().deltaTime();
    const auto* body = getComponent<engine::RigidBody>();
    speed = body ? glm::length(body->velocity()) * 3.6f : 0.0f;
    if (angleChangeTimer < 0.0f) {
        // The waver grows with speed: none at rest, up to 20 degrees either way at 50 km/h. It
        // holds until the timer runs below zero, 0.2 to 1 second later.
        steerwheelOffset = random().range(-0.4f, 0.4f) * speed;
        angleChangeTimer += random().range(0.2f, 1.0f);
    }
    const float lock = wheelLock(speed);
    const float input = steeringInput();
    // The road wheel takes the angle without waver or lag, so those never affect the driving.
    if (auto* wheel = tyre.get()) wheel->setSteerAngle(lock * input);

    timer += dt * steerWheelRotateFactor;
    const float target = lock * input * 10.0f + steerwheelOffset;
    // As timer is zeroed after each step, the blend is one step's share: with dt 0.02 and a factor
    // of 5, a tenth of the remaining gap. The clamp prevents overshooting.
    newAngle = oldAngle + (target - oldAngle) * std::clamp(timer, 0.0f, 1.0f);
    steerWheelAngle = newAngle;
    if (auto* model = steerWheel.get())
        model->transform().setLocalRotation(rot * glm::angleAxis(glm::radians(steerWheelAngle), glm::vec3(0, 1, 0)));
    oldAngle = steerWheelAngle;
    timer = 0.0f;
    angleChangeTimer -= dt;
}

void HandAnimatorControl::describe(engine::io::TypeBuilder<HandAnimatorControl>& type) {
    SCENE_REQUIRED(type, tyre, carSteer, steerWheel);
    SCENE_FIELDS(type, steerWheelAngle, steerWheelRotateFactor, lowestSpeedAtSteer, lowSpeedSteerAngle, highSpeedSteerAngle);
}

} // namespace game

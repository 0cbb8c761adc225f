#pragma once
// VehicleController: a drivable vehicle on a RigidBody and four WheelColliders. Each physics step it
// hands its input record to the record's routine, then turns throttle into engine torque through a
// transmission that reads the record's direction (a reverse request while rolling forward brakes
// first), steers the front wheels with a lock that eases with speed, and brakes: the service brake
// from the transmission with anti-lock, the brake flag's torque on the rear wheels as a handbrake.
// The wheels follow the steering input at a rate and within a lock that the speed narrows; the
// vehicle writes its front wheels' angle in its own step, so it comes after any other behaviour on
// its object that steers a wheel.
// Its speed, revs and slide are read by the camera, the sound and the game.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "packages/vehicle/vehicle_inputs.h"

namespace packages {

enum class Input_ { mobile = 0, keyboard = 1 };

// A steering lock that eases from `atRest` degrees standing still to `atSpeed` degrees at `fullAt`
// (m/s) and above, in a straight line; `speed` in m/s.
float easedSteerLock(float atRest, float atSpeed, float speed, float fullAt);

// The steering position one step of `dt` seconds later, on its way from `current` to `wanted` (both
// -1 .. 1): `away` full locks per second outward, `back` toward the centre. A move across the centre
// goes back to it first, so a quick change of side straightens the wheels before it turns them.
float followSteering(float current, float wanted, float dt, float away, float back);

class VehicleController : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "VehicleController";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<VehicleController>& type);

    // Scene fields: where the inputs come from, and the steering value the input routine leaves.
    Input_ InputMode_val = Input_::mobile;
    float Steer_Val = 0.0f;

    // The wheels: the front ones steer; all-wheel drive drives all four, else the rear ones.
    std::vector<engine::Ref<engine::WheelCollider>> frontWheels;
    std::vector<engine::Ref<engine::WheelCollider>> rearWheels;

    // Engine and transmission. The torque is the whole engine's, shared by the driven wheels, and
    // fades out over the last quarter of the top speed.
    float maxMotorTorque = 2400.0f;  // N·m
    float topSpeed = 27.0f;          // m/s forward (about 97 km/h)
    float reverseTopSpeed = 7.0f;    // m/s
    int gears = 5;                   // for the revs only
    // Steering lock in degrees: lowSpeedSteerAngle at rest, easing to highSpeedSteerAngle at
    // highSpeedSteerAt (m/s) and above.
    float lowSpeedSteerAngle = 32.0f;
    float highSpeedSteerAngle = 1.0f;
    float highSpeedSteerAt = 45.0f;
    // How fast the wheels follow the steering input, in full locks per second: slower out than back,
    // so a tap of a key bends the path a little and letting go straightens it at once.
    float steerRate = 2.5f;
    float steerReturnRate = 6.0f;
    // The cornering (m/s²) that a full lock may ask for at speed: above walking pace the lock is held
    // to what turns the car that hard, so a full turn bends its path instead of throwing it sideways.
    float corneringLimit = 7.0f;
    // Pushes the body onto the road as it speeds up: N per (m/s)².
    float downforce = 3.0f;

    bool allWheelDrive = true;
    bool antiLock = true;
    // The brake flag and its torque on the rear wheels, written by the input routine.
    bool brake = false;
    float brakeTorque = 0.0f;
    // Per wheel, N·m: what a full reverse request brakes with, and what the handbrake applies.
    float maxBrakeTorque = 3000.0f;
    // The share of their grip that the rear tyres keep while the handbrake locks them at speed: a
    // locked tyre slides, so a turn on the handbrake swings the tail out.
    float lockedGrip = 0.5f;

    VehicleInputs& inputs() { return *inputs_; }

    // As of the last physics step: metres per second, along the body's forward axis for forwardSpeed.
    float speed() const { return speed_; }
    float forwardSpeed() const { return forwardSpeed_; }
    // The front wheels' steer angle in degrees, and the steering position they follow (-1 .. 1).
    float steerAngle() const { return steerAngle_; }
    float steering() const { return steering_; }
    // Engine revs, 0 at idle to 1 at the top of a gear.
    float revs() const { return revs_; }
    // True while a grounded wheel slides over the road.
    bool sliding() const { return sliding_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    struct Drive {
        float motor = 0.0f;        // N·m for the engine as a whole
        float serviceBrake = 0.0f; // N·m per wheel
    };
    Drive transmission(float throttle, float direction, float along) const;
    float steeringLock() const;
    // The distance from the rear axle to the front one along the body, in metres.
    float wheelbase() const;
    // Slows the body by the drag of the surfaces under its wheels.
    void applySurfaceDrag(engine::RigidBody& body);
    void applyWheels(const Drive& drive);
    void readBack();

    std::unique_ptr<VehicleInputs> inputs_ = std::make_unique<HeldInputs>();
    std::vector<float> rearGrip_; // each rear wheel's own friction, as the scene set it
    float speed_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    float steerAngle_ = 0.0f;
    float steering_ = 0.0f;
    float revs_ = 0.0f;
    bool sliding_ = false;
};

} // namespace packages

#pragma once
// WheelCollider: a wheel of a vehicle whose RigidBody sits on the wheel's object or a parent, on Bullet's
// raycast vehicle. The wheel's object position (plus center) is where the suspension hangs from; the
// wheel hangs up to suspensionDistance below it along the body's down axis, rolls along the body's +z
// and steers about its +y (positive angles turn toward +x). A wheel has no shape: only the body's own
// colliders touch triggers, and the wheel's ray never sees triggers.
// Units: radius and distances in metres, spring in N/m, damper in N·s/m, torques in N·m.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

namespace physics::detail {
struct WheelSlot;
}

struct WheelHit {
    Collider* collider = nullptr; // the ground; nullptr when the wheel is in the air
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float suspensionForce = 0.0f; // newtons pushing the body up
    float skid = 0.0f;            // 0 rolling with full grip .. 1 sliding
};

class WheelCollider final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "WheelCollider";
    static void describe(io::TypeBuilder<WheelCollider>& type);

    ~WheelCollider() override;

    float radius() const { return radius_; }
    void setRadius(float metres);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float metres);
    float spring() const { return spring_; }
    float damper() const { return damper_; }
    // Sideways and forward grip: how much of the load the tyre can turn into force before it slides.
    float friction() const { return friction_; }
    void setFriction(float friction);
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 local);

    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
    // A braking wheel takes no motor torque.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);

    // As of the last physics step.
    bool isGrounded() const { return grounded_; }
    std::optional<WheelHit> groundHit() const;
    // Revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    // Where the wheel is drawn: centre and rotation (steer and roll included).
    glm::vec3 worldPosition() const { return worldPosition_; }
    glm::quat worldRotation() const { return worldRotation_; }

    RigidBody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics::detail::WheelSlot;

    float radius_ = 0.4f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float friction_ = 2.0f;
    glm::vec3 center_{0.0f};
    float steerAngle_ = 0.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;

    bool grounded_ = false;
    WheelHit hit_;
    float rpm_ = 0.0f;
    glm::vec3 worldPosition_{0.0f};
    glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsWorld* world_ = nullptr;
    physics::detail::WheelSlot* slot_ = nullptr;
};

} // namespace engine

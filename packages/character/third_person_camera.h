#pragma once
// ThirdPersonCamera: the camera that follows the soldier on foot. It stays behind and above him, is
// turned by a finger or the mouse dragged on the right half of the screen or by a game controller's
// right stick, is pulled in when something stands between it and him, and never ends inside a wall;
// it looks from lower down while he crouches. While he aims it looks over his right shoulder, so that the
// crosshair in the middle of the screen sits clear of him; a lock-on target turns it toward that target
// until the lock is cleared. It moves in lateUpdate, after he has moved.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class ThirdPersonController;

class ThirdPersonCamera : public engine::Behaviour {
public:
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<ThirdPersonCamera>& type);

    engine::Ref<ThirdPersonController> target;
    float distance = 4.0f;      // metres behind the pivot
    float height = 1.6f;        // the pivot above his feet
    float crouchHeight = 1.0f;  // the pivot while he crouches
    float pitch = 15.0f;        // degrees down
    float minPitch = -10.0f;
    float maxPitch = 60.0f;
    float dragSpeed = 0.25f;    // degrees per pixel dragged
    float lookSpeed = 150.0f;   // degrees per second at a full right stick
    float probeRadius = 0.2f;   // how close to a wall it may come
    // Where the pivot moves while he aims: metres to his right, up, and forward.
    glm::vec3 aimOffset{0.7f, 0.15f, 0.0f};

    // Degrees about the vertical, 0 looking along +z.
    float yaw() const { return yaw_; }
    void setYaw(float degrees) { yaw_ = degrees; }
    // Behind him again, looking where he faces (the view button of a phone game).
    void Recentre();
    // Turns by a look input (a gamepad stick), in degrees.
    void look(glm::vec2 degrees);
    // Over the shoulder while he aims (a weapon is drawn), behind him otherwise.
    void setAiming(bool aiming) { aiming_ = aiming; }
    bool isAiming() const { return aiming_; }
    // Turns toward `target` every frame until cleared; a destroyed target clears it.
    void setLockTarget(engine::GameObject* target) { lockTarget_ = target; }
    void clearLockTarget() { lockTarget_ = nullptr; }
    engine::GameObject* lockTarget() const { return lockTarget_.get(); }

    void start() override;
    void lateUpdate() override;

private:
    void readDrag();
    glm::vec3 pivot() const;
    // The pivot moved toward his shoulder as far as the aim has eased in.
    glm::vec3 shoulderPivot() const;
    void turnToLockTarget(glm::vec3 pivot);

    float yaw_ = 0.0f;
    std::optional<int> dragPointer_;
    glm::vec2 dragLast_{0.0f};
    float pivotHeight_ = 1.6f;
    float aimBlend_ = 0.0f; // 0 behind him, 1 over the shoulder
    bool aiming_ = false;
    engine::Ref<engine::GameObject> lockTarget_;
};

} // namespace packages

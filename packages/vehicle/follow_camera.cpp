/*
 * Each late update eases a stored heading toward the target's, finds the wanted spot behind that
 * heading, eases the stored position toward it and looks at the target. After enabling, the next
 * update with a target jumps straight there.
 */
#include "packages/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/type_registry.h"

namespace packages {

namespace {

float wrapAngle(float radians) {
    // Gives the shorter way round: from 3.0 to -3.0 the difference of -6.0 becomes about 0.28.
    return std::remainder(radians, glm::two_pi<float>());
}

} // namespace

void FollowCamera::lateUpdate() {
    auto* followed = target.get();
    if (!followed) return;
    const engine::Transform& t = followed->transform();
    const glm::vec3 forward = t.forward();
    // A vehicle on its nose or roof has no heading to speak of: keep the last one.
    const float flat = std::hypot(forward.x, forward.z);
    const float targetHeading = flat > 0.1f ? std::atan2(forward.x, forward.z) : heading_;
    const float dt = engine().time().deltaTime();
    // The cap stops a long frame from overshooting: a lag of 3 over half a second gives 1.5, cut
    // to 1.
    if (snap_) heading_ = targetHeading;
    else heading_ += wrapAngle(targetHeading - heading_) * std::min(1.0f, dt * headingLag);

    const glm::vec3 behind(-std::sin(heading_), 0.0f, -std::cos(heading_));
    const glm::vec3 wanted = t.position() + behind * distance + glm::vec3(0.0f, height, 0.0f);
    position_ = snap_ ? wanted : position_ + (wanted - position_) * std::min(1.0f, dt * positionLag);
    snap_ = false;

    const glm::vec3 lookAt = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 view = lookAt - position_;
    transform().setPosition(position_);
    // A view of almost no length cannot be normalized, so the last rotation stays.
    if (glm::length(view) > 1e-3f) transform().setRotation(glm::quatLookAtLH(glm::normalize(view), glm::vec3(0, 1, 0)));
}

void FollowCamera::describe(engine::io::TypeBuilder<FollowCamera>& type) {
    SCENE_REQUIRED(type, target);
    SCENE_FIELDS(type, distance, height, lookHeight, headingLag, positionLag);
}

} // namespace packages

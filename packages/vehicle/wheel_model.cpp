#include "packages/vehicle/wheel_model.h"

namespace packages {

void WheelModel::lateUpdate() {
    auto* collider = wheel.get();
    // A wheel outside the physics world has no pose of its own yet; the model keeps where it was built.
    if (!collider || !collider->attachedRigidbody()) return;
    transform().setPosition(collider->worldPosition());
    transform().setRotation(collider->worldRotation());
}

} // namespace packages

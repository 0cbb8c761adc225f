#include "packages/vehicle/wheel_model.h"

#include "engine/io/type_registry.h"

namespace packages {

void WheelModel::lateUpdate() {
    auto* collider = wheel.get();
    // A wheel outside the physics world has no pose of its own yet; the model keeps where it was built.
    if (!collider || !collider->attachedRigidbody()) return;
    transform().setPosition(collider->worldPosition());
    transform().setRotation(collider->worldRotation());
}

void WheelModel::describe(engine::io::TypeBuilder<WheelModel>& type) {
    SCENE_REQUIRED(type, wheel);
}

} // namespace packages

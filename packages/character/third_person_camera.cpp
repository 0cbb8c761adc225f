#include "packages/character/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_cast.h"
#include "engine/ui/ui.h"
#include "packages/character/third_person_controller.h"

namespace packages {

void ThirdPersonCamera::start() {
    Recentre();
    pivotHeight_ = height;
}

void ThirdPersonCamera::Recentre() {
    if (const auto* t = target.get()) {
        const glm::vec3 f = t->transform().forward();
        yaw_ = glm::degrees(std::atan2(f.x, f.z));
    }
}

void ThirdPersonCamera::look(glm::vec2 degrees) {
    yaw_ += degrees.x;
    pitch = std::clamp(pitch + degrees.y, minPitch, maxPitch);
}

void ThirdPersonCamera::readDrag() {
    auto* in = engine().service<engine::Input>();
    if (!in) return;
    const float half = engine::windowSizeOf(engine()).x * 0.5f;
    for (const auto& e : in->pointerEvents()) {
        using T = engine::PointerEvent::Type;
        if (e.type == T::Down && !dragPointer_ && e.position.x >= half) {
            dragPointer_ = e.pointerId;
            dragLast_ = e.position;
        } else if (dragPointer_ && e.pointerId == *dragPointer_) {
            look(glm::vec2(e.position.x - dragLast_.x, e.position.y - dragLast_.y) * dragSpeed);
            dragLast_ = e.position;
            if (e.type == T::Up) dragPointer_.reset();
        }
    }
}

glm::vec3 ThirdPersonCamera::pivot() const {
    const ThirdPersonController* t = target.get();
    return t->transform().position() + glm::vec3(0.0f, pivotHeight_, 0.0f);
}

glm::vec3 ThirdPersonCamera::shoulderPivot() const {
    return pivot() + glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) * (aimOffset * aimBlend_);
}

void ThirdPersonCamera::turnToLockTarget(glm::vec3 from) {
    const engine::GameObject* target = lockTarget_.get();
    if (!target) return;
    const glm::vec3 to = target->transform().position() - from;
    if (glm::length(glm::vec2(to.x, to.z)) > 1e-3f) yaw_ = glm::degrees(std::atan2(to.x, to.z));
}

void ThirdPersonCamera::lateUpdate() {
    ThirdPersonController* t = target.get();
    if (!t) return;
    readDrag();
    if (auto* in = engine().service<engine::Input>())
        look(in->gamepadLook() * lookSpeed * std::max(engine().time().deltaTime(), 0.0f));
    // The pivot eases between standing and crouched heights instead of jumping.
    const float wantHeight = t->isCrouching() ? crouchHeight : height;
    const float ease = 1.0f - std::exp(-10.0f * std::max(engine().time().deltaTime(), 0.0f));
    pivotHeight_ += (wantHeight - pivotHeight_) * ease;
    aimBlend_ += ((aiming_ ? 1.0f : 0.0f) - aimBlend_) * ease;

    turnToLockTarget(shoulderPivot());
    const glm::quat turn = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    const glm::vec3 back = turn * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 from = shoulderPivot();
    float reach = distance;
    if (auto* world = engine::physicsWorldOf(engine())) {
        // A small ball swept from his head to the camera: the camera stops short of what it meets.
        const engine::CapsuleShape ball{from, probeRadius, probeRadius * 2.0f};
        if (auto hit = engine::capsuleCast(*world, ball, back * distance, {.ignore = &t->gameObject()}))
            reach = std::max(0.0f, hit->fraction * distance - 0.05f);
    }
    transform().setPosition(from + back * reach);
    transform().setRotation(turn);
}

void ThirdPersonCamera::describe(engine::io::TypeBuilder<ThirdPersonCamera>& type) {
    SCENE_FIELDS(type, target, distance, height, crouchHeight, pitch, minPitch, maxPitch, dragSpeed, lookSpeed, probeRadius,
                 aimOffset);
    SCENE_HANDLERS(type, Recentre);
}

} // namespace packages

/*
 * Picks a target for the soldier and keeps the camera turned towards it. A press, from the button
 * flag or Tab, makes lateUpdate drop the current lock or search the scene for the nearest live,
 * tagged Health that passes the range, angle and cover tests. The result lives in target_, which
 * turnCamera follows each frame. The rifle takes its aim object, target point and ray start from
 * here too.
 */
#include "packages/character/combat/lock_on.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "packages/character/combat/damage.h"
#include "packages/character/combat/health.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"

namespace packages {

// Starts the ray 0.6 m beyond the shooter's position measured along the aim, so that he and what
// stands between him and the eye behind him do not stop it. With him 3 m ahead the ray starts at
// 3.6 m; when he is far enough behind the eye, it starts at the eye.
glm::vec3 muzzleRayStart(glm::vec3 eye, glm::vec3 direction, const engine::GameObject* shooter) {
    if (!shooter) return eye;
    const float past = glm::dot(shooter->transform().position() - eye, direction) + 0.6f;
    return eye + direction * std::max(past, 0.0f);
}

Health* LockOn::target() const { return target_.get(); }

glm::vec3 LockOn::targetPoint() const {
    const Health* t = target_.get();
    return t ? t->aimPoint() : glm::vec3(0.0f);
}

ThirdPersonController* LockOn::soldier() const { return soldierOf(gameObject()); }

engine::GameObject* LockOn::aimObject() const {
    if (engine::GameObject* a = aim.get()) return a;
    if (engine::Camera* cam = engine::Camera::main(engine())) return &cam->gameObject();
    return nullptr;
}

bool LockOn::inView(Health& candidate, glm::vec3 eye, glm::vec3 forward) const {
    const glm::vec3 to = candidate.aimPoint() - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f || distance > range) return false;
    // viewAngle is measured from the forward axis to one side: 30 accepts a cone 60 degrees wide.
    if (glm::dot(to / distance, forward) < std::cos(glm::radians(viewAngle))) return false;
    auto* world = engine::physicsWorldOf(engine());
    if (!world) return true;
    const glm::vec3 dir = to / distance;
    const engine::GameObject* shooter = soldier() ? &soldier()->gameObject() : nullptr;
    const glm::vec3 from = muzzleRayStart(eye, dir, shooter);
    // In view only when nothing else stands in the way: cover hides a target.
    auto hit = world->raycast(from, dir, glm::length(candidate.aimPoint() - from) + 1.0f,
                              engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore);
    // The ray runs 1 m past the aim point to reach a collider lying a little behind it. Hitting
    // nothing counts as not in view.
    return hit && Health::of(hit->gameObject()) == &candidate;
}

bool LockOn::lockNearest() {
    // The old lock goes first, so a search that finds nobody leaves no lock.
    target_ = nullptr;
    const engine::GameObject* eyeObject = aimObject();
    if (!eyeObject) return false;
    const glm::vec3 eye = eyeObject->transform().position();
    const glm::vec3 forward = eyeObject->transform().forward();
    Health* best = nullptr;
    float bestDistance = 0.0f;
    gameObject().scene().forEachObject([&](engine::GameObject& o) {
        auto* h = o.getComponent<Health>();
        if (!h || h->isDead() || !o.activeInHierarchy() || !o.compareTag(targetTag)) return;
        const float d = glm::length(h->aimPoint() - eye);
        // The distance is compared first, which spares a ray cast for candidates farther than the
        // best so far.
        if ((!best || d < bestDistance) && inView(*h, eye, forward)) {
            best = h;
            bestDistance = d;
        }
    });
    target_ = engine::Ref<Health>(best);
    return best != nullptr;
}

void LockOn::turnCamera() {
    engine::GameObject* eyeObject = aimObject();
    const Health* t = target_.get();
    if (!eyeObject || !t) return;
    auto* follow = eyeObject->getComponent<ThirdPersonCamera>();
    const ThirdPersonController* s = soldier();
    if (!follow || !s) return;
    const glm::vec3 to = t->aimPoint() - s->transform().position();
    if (glm::length(glm::vec2(to.x, to.z)) < 1e-3f) return;
    // Yaw is taken from the soldier, not the camera: a target along +z gives 0 degrees, along +x
    // 90.
    follow->setYaw(glm::degrees(std::atan2(to.x, to.z)));
}

void LockOn::lateUpdate() {
    bool pressed = pressed_;
    pressed_ = false;
    if (auto* in = engine().service<engine::Input>(); in && in->keyWentDown(engine::Key::Tab)) pressed = true;
    const ThirdPersonController* s = soldier();
    if (s && s->isDead()) {
        clear();
        return;
    }
    // Runs before the press is handled: a press in the frame the target dies looks for a new one
    // instead of only ending the lock.
    if (const Health* t = target_.get(); t && (t->isDead() || !t->gameObject().activeInHierarchy())) clear();
    if (pressed) {
        if (target_) clear();
        else lockNearest();
    }
    turnCamera();
}

void LockOn::describe(engine::io::TypeBuilder<LockOn>& type) {
    SCENE_FIELDS(type, range, viewAngle, targetTag, aim);
    SCENE_HANDLERS(type, LockOnButton);
}

} // namespace packages

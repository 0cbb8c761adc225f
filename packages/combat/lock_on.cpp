/*
 * Decides which target the aim and the follow camera hold. Each lateUpdate() first drops a lock
 * that no longer stands, then answers a press through lockNearest() or lockNext(), which both
 * choose from the sorted list of targetsInView(). The lock is kept in two places, target_ here and
 * the camera's own lock target, and a camera that has lost its target ends the lock here too.
 */
#include "packages/combat/lock_on.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "packages/combat/damage.h"
#include "packages/combat/health.h"
#include "packages/combat/targets_left.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"

namespace packages {

// Measures how far along the ray the soldier stands and goes 0.6 past him: with him 3 ahead of the
// eye, the ray starts at 3.6. The direction must be of unit length for this to be a distance. If
// he is well behind the eye the sum is negative, and the ray starts at the eye itself.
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
    // Refusing a target almost at the eye also keeps the division below away from zero.
    if (distance < 1e-3f || distance > range) return false;
    // The dot product of two unit vectors is the cosine of the angle between them, so a smaller
    // value means a wider angle: at 40 degrees the limit is about 0.766.
    if (glm::dot(to / distance, forward) < std::cos(glm::radians(viewAngle))) return false;
    const engine::GameObject* shooter = soldier() ? &soldier()->gameObject() : nullptr;
    if (!clearLine(candidate, eye, shooter)) return false;
    // Once locked, the camera turns toward the target, swinging round him as it does, and the shots start
    // from where it then stands: a wall whose edge the view now looks past may stand in their way.
    if (!shooter) return true;
    return clearLine(candidate, turnedEye(eye, forward, candidate.aimPoint(), shooter->transform().position()), shooter);
}

// Keeps the eye's height and its distance from the soldier, turning it only about the vertical.
// With the target or the view straight up or down there is no heading to turn by, and the eye
// stays where it is.
glm::vec3 turnedEye(glm::vec3 eye, glm::vec3 forward, glm::vec3 target, glm::vec3 about) {
    const glm::vec3 to = target - about;
    if (glm::length(glm::vec2(to.x, to.z)) < 1e-3f || glm::length(glm::vec2(forward.x, forward.z)) < 1e-3f) return eye;
    // For a view along +z and a target towards +x the turn is 90 degrees: an eye at (0, 0, -3)
    // from him moves to (-3, 0, 0), again behind him as he faces the target.
    const float turn = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
    return about + glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * (eye - about);
}

bool LockOn::clearLine(Health& candidate, glm::vec3 from, const engine::GameObject* shooter) const {
    auto* world = engine::physicsWorldOf(engine());
    // With no physics world nothing can block the view, so the line counts as clear.
    if (!world) return true;
    const glm::vec3 dir = glm::normalize(candidate.aimPoint() - from);
    const glm::vec3 start = muzzleRayStart(from, dir, shooter);
    // Clear only when nothing else stands in the way: cover hides a target.
    auto hit = world->raycast(start, dir, glm::length(candidate.aimPoint() - start) + 1.0f, engine::kDefaultRaycastLayers,
                              engine::TriggerHits::Ignore);
    // The collider hit may sit on a child of the target, so it is traced up to its Health before
    // comparing. A ray that meets nothing is not clear either.
    return hit && Health::of(hit->gameObject()) == &candidate;
}

std::vector<Health*> LockOn::targetsInView() const {
    const engine::GameObject* eyeObject = aimObject();
    if (!eyeObject) return {};
    const glm::vec3 eye = eyeObject->transform().position();
    const glm::vec3 forward = eyeObject->transform().forward();
    const std::vector<const engine::GameObject*> ahead = targetsAhead();
    // A station may list an object above the one that carries the Health, so the parents are
    // searched as well.
    const auto isAhead = [&ahead](const engine::GameObject& o) {
        for (const engine::GameObject* up = &o; up; up = up->parent())
            if (std::find(ahead.begin(), ahead.end(), up) != ahead.end()) return true;
        return false;
    };
    std::vector<std::pair<float, Health*>> seen;
    for (Health* h : gameObject().scene().findAll<Health>())
        if (!h->isDead() && h->gameObject().compareTag(targetTag) && !isAhead(h->gameObject()) && inView(*h, eye, forward))
            seen.emplace_back(glm::length(h->aimPoint() - eye), h);
    // Stable, so targets at equal distances keep the order in which the scene gave them.
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Health*> targets;
    for (const auto& [distance, h] : seen) targets.push_back(h);
    return targets;
}

std::vector<const engine::GameObject*> LockOn::targetsAhead() const {
    const engine::GameObject* who = soldier() ? &soldier()->gameObject() : aimObject();
    if (!who) return {};
    const std::vector<TargetsLeft::Station> stations = TargetsLeft::stationsOf(gameObject().scene());
    if (stations.empty()) return {};
    const size_t own = TargetsLeft::nearestStation(stations, who->transform().position());
    // Once his own station has nothing standing the list is empty, which frees the boards further
    // on. With three stations and him at the first, the boards of the second and third are held
    // back until then.
    if (stations[own].standing() == 0) return {};
    std::vector<const engine::GameObject*> ahead;
    for (size_t i = own + 1; i < stations.size(); ++i)
        for (const auto& ref : stations[i].targets)
            if (const engine::GameObject* t = ref.get()) ahead.push_back(t);
    return ahead;
}

// Sets both halves of the lock together. Changing target_ alone would leave the camera without a
// target, and the next lateUpdate() would drop the lock.
void LockOn::lockOn(Health* target) {
    target_ = engine::Ref<Health>(target);
    if (ThirdPersonCamera* follow = followCamera()) follow->setLockTarget(target ? &target->gameObject() : nullptr);
}

bool LockOn::lockNearest() {
    clear();
    const std::vector<Health*> targets = targetsInView();
    lockOn(targets.empty() ? nullptr : targets.front());
    return target_.get() != nullptr;
}

void LockOn::lockNext() {
    const std::vector<Health*> targets = targetsInView();
    // The list is built anew at each press, so the locked target is looked up by pointer and its
    // place may have changed since the last one.
    const auto locked = std::find(targets.begin(), targets.end(), target_.get());
    // A locked board gone out of view (sunk, or hidden as he walked on) gives way to the nearest.
    if (locked == targets.end()) {
        lockNearest();
        return;
    }
    const auto next = std::next(locked) == targets.end() ? targets.begin() : std::next(locked);
    if (*next != *locked) lockOn(*next);
}

ThirdPersonCamera* LockOn::followCamera() const {
    engine::GameObject* eyeObject = aimObject();
    return eyeObject ? eyeObject->getComponent<ThirdPersonCamera>() : nullptr;
}

void LockOn::clear() {
    // The camera is released only while it still holds this lock's target; one set on it by other
    // code is left alone.
    if (ThirdPersonCamera* follow = followCamera(); follow && target_ && follow->lockTarget() == &target_->gameObject())
        follow->clearLockTarget();
    target_ = nullptr;
}

void LockOn::lateUpdate() {
    // Taken before the check for a dead soldier, so a press made while he is dead does not lock
    // later.
    bool pressed = pressed_;
    pressed_ = false;
    if (auto* in = engine().service<engine::Input>(); in && in->keyWentDown(engine::Key::Tab)) pressed = true;
    const ThirdPersonController* s = soldier();
    if (s && s->isDead()) {
        clear();
        return;
    }
    // A target hidden without dying, by itself or through a parent, also loses the lock.
    if (const Health* t = target_.get(); t && (t->isDead() || !t->gameObject().activeInHierarchy())) clear();
    // The camera lets go by itself when he dies; the lock goes with it.
    if (const ThirdPersonCamera* follow = followCamera(); follow && target_ && !follow->lockTarget()) target_ = nullptr;
    if (pressed) {
        if (target_) lockNext();
        else lockNearest();
    }
}

void LockOn::describe(engine::io::TypeBuilder<LockOn>& type) {
    SCENE_FIELDS(type, range, viewAngle, targetTag, aim);
    SCENE_HANDLERS(type, LockOnButton);
}

} // namespace packages

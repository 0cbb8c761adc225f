/*
 * Runs the rifle from trigger to impact. Each lateUpdate() advances the timers, takes the reload
 * and fire requests, and turns the soldier to the aim. fire() picks a direction from the eye or
 * the lock, scatters it, casts a ray and passes the hit to dealDamage(); flash and tracer are
 * switched on there and off again by tick(). Reloading is a timer as well, and the magazine is
 * filled when it runs out.
 */
#include "packages/combat/rifle.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/pointer_routing.h"
#include "packages/combat/damage.h"
#include "packages/combat/lock_on.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"

namespace packages {
namespace {

constexpr float kFlashSeconds = 0.06f;
constexpr float kTracerSeconds = 0.08f;
constexpr int kMousePointer = 0;
// A press that moves further than this before it lets go is a drag (turning the camera), not a shot.
constexpr float kClickSlopPixels = 12.0f;
constexpr float kMovingInputSquared = 1e-4f;

} // namespace

// Builds two axes square to the aim and tips it within a cone of the given half-angle. u sets how
// far off the shot goes and v which way round.
glm::vec3 spreadDirection(glm::vec3 aim, float degrees, float u, float v) {
    const glm::vec3 forward = glm::normalize(aim);
    if (degrees <= 0.0f) return forward;
    // The helper must not lie near the aim, or their cross product shrinks towards zero and cannot
    // be normalized; a steep aim therefore uses the x axis.
    const glm::vec3 helper = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, forward));
    const glm::vec3 up = glm::cross(forward, side);
    // sqrt(u) spreads the shots evenly over the disc instead of bunching them at its centre.
    const float off = std::tan(glm::radians(degrees)) * std::sqrt(std::clamp(u, 0.0f, 1.0f));
    // With 2 degrees, u 0.25 and v 0.25, off is about 0.0349 * 0.5 = 0.0175, half the full radius,
    // and the quarter turn puts it wholly along up.
    const float around = 6.2831853f * v;
    return glm::normalize(forward + (side * std::cos(around) + up * std::sin(around)) * off);
}

void Rifle::awake() { ammo_ = magazineSize; }

void Rifle::onEnable() {
    setCameraAiming(true);
    shownThisFrame_ = true;
}

void Rifle::onDisable() {
    setCameraAiming(false);
    stopFacingAim();
    // A press begun before the rifle was disabled must not become a shot when the button is let go
    // after it is enabled again.
    clickFrom_.reset();
}

// The LockOn's answer already includes its fallback to the main camera. With neither source the
// result is nullptr, which the callers check.
engine::GameObject* Rifle::eye() const {
    if (engine::GameObject* from = aim.get()) return from;
    const LockOn* lock = lockOn.get();
    return lock ? lock->aimObject() : nullptr;
}

void Rifle::setCameraAiming(bool aiming) {
    engine::GameObject* from = eye();
    if (auto* follow = from ? from->getComponent<ThirdPersonCamera>() : nullptr) follow->setAiming(aiming);
}

// The locked target comes first, then whatever the view ray meets, then the point at full range.
// The ray starts as in fire() but has no scatter, so the soldier faces the middle of the cone.
std::optional<glm::vec3> Rifle::aimPoint() const {
    const engine::GameObject* from = eye();
    if (!from) return std::nullopt;
    if (const LockOn* lock = lockOn.get(); lock && lock->target()) return lock->targetPoint();
    const glm::vec3 dir = from->transform().forward();
    const ThirdPersonController* soldier = soldierOf(gameObject());
    const glm::vec3 start = muzzleRayStart(from->transform().position(), dir, soldier ? &soldier->gameObject() : nullptr);
    if (auto* world = engine::physicsWorldOf(engine()))
        if (auto hit = world->raycast(start, dir, range, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore))
            return hit->point;
    return start + dir * range;
}

void Rifle::faceAim() {
    const HeldWeapon* held = weapon.get();
    ThirdPersonController* soldier = soldierOf(gameObject());
    const auto point = aimPoint();
    // A weapon that is holstered or dropped must not keep him turned to the aim.
    if (!soldier || !point || (held && (!held->drawn || held->isDropped()))) {
        stopFacingAim();
        return;
    }
    soldier->faceAim(*point);
    // Remembered so that stopFacingAim() releases the soldier who was turned, even if the rifle is
    // no longer under him.
    facing_ = soldier;
}

void Rifle::stopFacingAim() {
    if (ThirdPersonController* soldier = facing_.get()) soldier->stopFacingAim();
    facing_ = nullptr;
}

float Rifle::currentSpread() const {
    const ThirdPersonController* soldier = soldierOf(gameObject());
    if (!soldier) return steadySpread;
    const glm::vec2 in = soldier->input();
    // Compares squared lengths, so 1e-4 stands for an input of 0.01 and smaller stick noise counts
    // as standing still. Crouching gives the steady spread even on the move.
    const bool braced = soldier->isCrouching() || glm::dot(in, in) <= kMovingInputSquared;
    return braced ? steadySpread : spread;
}

void Rifle::reload() {
    if (isReloading() || ammo_ >= magazineSize) return;
    // A reload time of zero becomes a tiny one, because tick() fills the magazine only when it
    // sees a time above zero run out.
    reloadLeft_ = reloadTime > 0.0f ? reloadTime : 1e-6f;
    setSoldierTrigger("Reload");
}

void Rifle::setSoldierTrigger(std::string_view trigger) {
    const ThirdPersonController* soldier = soldierOf(gameObject());
    if (engine::Animator* animator = soldier ? soldier->animator.get() : nullptr) animator->setTrigger(trigger);
}

glm::vec3 Rifle::muzzle(glm::vec3 fallback) const {
    const engine::GameObject* flash = muzzleFlash.get();
    return flash ? flash->transform().position() : fallback;
}

void Rifle::showTracer(glm::vec3 from, glm::vec3 to) {
    engine::GameObject* line = tracer.get();
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    if (!line || length < 1e-3f) return;
    const glm::vec3 dir = along / length;
    // The line is centred between the ends and its z axis scaled to the distance, which fits a
    // mesh one unit long about its origin.
    line->transform().setPosition(from + along * 0.5f);
    // The up vector must not be parallel to the line, so a nearly vertical tracer takes the x
    // axis.
    line->transform().setRotation(glm::quatLookAtLH(dir, std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    line->transform().setLocalScale({tracerWidth, tracerWidth, length});
    line->setActive(true);
    tracerLeft_ = kTracerSeconds;
}

// The refusals come before a round is spent, so a shot that cannot be made costs neither
// ammunition nor cooldown. Pulling the trigger on an empty magazine starts a reload.
bool Rifle::fire() {
    if (cooldown_ > 0.0f || isReloading()) return false;
    if (ammo_ <= 0) {
        reload();
        return false;
    }
    const ThirdPersonController* soldier = soldierOf(gameObject());
    if (soldier && soldier->isDead()) return false;
    engine::GameObject* eye = this->eye();
    const LockOn* lock = lockOn.get();
    if (!eye) {
        engine::Log::error(gameObject().path() + ": the rifle has nothing to aim from (no aim and no main camera)");
        return false;
    }
    --ammo_;
    ++shotsFired_;
    cooldown_ = fireInterval;
    const glm::vec3 from = eye->transform().position();
    glm::vec3 dir = eye->transform().forward();
    if (lock && lock->target()) dir = glm::normalize(lock->targetPoint() - from);
    if (auto* random = engine().service<engine::Random>()) {
        // Drawn in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, so two draws inside the call could swap u and v.
        const float u = random->range(0.0f, 1.0f);
        dir = spreadDirection(dir, currentSpread(), u, random->range(0.0f, 1.0f));
    }
    if (auto* source = getComponent<engine::AudioSource>(); source && fireSound) source->playOneShot(fireSound);
    setSoldierTrigger("Fire");
    if (auto* camera = eye->getComponent<ThirdPersonCamera>()) camera->kick(cameraKick);
    if (engine::GameObject* flash = muzzleFlash.get()) {
        flash->setActive(true);
        flashLeft_ = kFlashSeconds;
    }
    if (auto* world = engine::physicsWorldOf(engine())) {
        // Worked out from the scattered direction, so the ray starts past the soldier on its own
        // line.
        const glm::vec3 start = muzzleRayStart(from, dir, soldier ? &soldier->gameObject() : nullptr);
        if (auto hit = world->raycast(start, dir, range, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore)) {
            lastImpact_ = hit->point;
            // Only a hit on something that can be hurt restarts this time; a wall gets the mark
            // and the tracer alone.
            if (dealDamage(hit->gameObject(), damage)) sinceHit_ = 0.0f;
            if (engine::GameObject* mark = impactMark.get()) {
                mark->transform().setPosition(hit->point);
                mark->setActive(true);
            }
            // The ray that deals damage follows the eye, while the tracer is drawn from the muzzle
            // to the same end point.
            showTracer(muzzle(start), hit->point);
        } else {
            lastImpact_.reset();
            showTracer(muzzle(start), start + dir * range);
        }
    }
    if (ammo_ == 0) reload();
    return true;
}

// Tells a click from a drag. clickFrom_ outlives the call, so press and release may fall in
// different frames.
bool Rifle::mouseClicked() {
    auto* in = engine().service<engine::Input>();
    if (!in) return false;
    // The press that showed him (the objective dialog's OK, whose dialog is gone by now) is no shot.
    if (std::exchange(shownThisFrame_, false)) return false;
    bool clicked = false;
    for (const auto& e : in->pointerEvents()) {
        if (e.pointerId != kMousePointer) continue;
        using T = engine::PointerEvent::Type;
        if (e.type == T::Down) {
            // A press on a UI control leaves this empty, so its release fires nothing.
            clickFrom_.reset();
            if (!engine::hitTest(engine(), e.position).reachesControl()) clickFrom_ = e.position;
        } else if (clickFrom_ && glm::length(e.position - *clickFrom_) > kClickSlopPixels) {
            // The release itself is measured too: let go 15 pixels away it is a drag, at 12 it
            // still shoots.
            clickFrom_.reset();
        } else if (e.type == T::Up && clickFrom_) {
            clickFrom_.reset();
            clicked = true;
        }
    }
    return clicked;
}

bool Rifle::fireRequested() {
    bool wanted = std::exchange(firePressed_, false);
    // Called even when the button already asked for a shot, so that no pointer events are missed
    // between press and release.
    if (mouseClicked()) wanted = true;
    if (auto* in = engine().service<engine::Input>(); in && in->keyHeld(engine::Key::F)) wanted = true;
    return wanted;
}

void Rifle::tick(float dt) {
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    sinceHit_ += dt;
    // The subtraction is part of the test, so the flash is hidden once, in the frame where its
    // time crosses zero. The tracer and the reload below work the same way.
    if (flashLeft_ > 0.0f && (flashLeft_ -= dt) <= 0.0f)
        if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
    if (tracerLeft_ > 0.0f && (tracerLeft_ -= dt) <= 0.0f)
        if (engine::GameObject* line = tracer.get()) line->setActive(false);
    if (reloadLeft_ > 0.0f && (reloadLeft_ -= dt) <= 0.0f) {
        reloadLeft_ = 0.0f;
        ammo_ = magazineSize;
    }
}

void Rifle::lateUpdate() {
    // Timers go first so that a flash or cooldown begun in this frame keeps its full length.
    // Reload comes before fire: when both are asked for at once and the magazine is not full, the
    // reload wins.
    tick(engine().time().deltaTime());
    bool reloadWanted = reloadPressed_;
    reloadPressed_ = false;
    if (auto* in = engine().service<engine::Input>(); in && in->keyWentDown(engine::Key::R)) reloadWanted = true;
    if (reloadWanted) reload();
    if (fireRequested()) fire();
    faceAim();
}

void Rifle::describe(engine::io::TypeBuilder<Rifle>& type) {
    SCENE_FIELDS(type, damage, range, fireInterval, magazineSize, reloadTime, spread, steadySpread, cameraKick, lockOn, aim, weapon,
                 muzzleFlash, impactMark, tracer, tracerWidth, fireSound);
    SCENE_HANDLERS(type, FireButton, ReloadButton);
}

} // namespace packages

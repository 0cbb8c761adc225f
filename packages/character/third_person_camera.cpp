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

namespace {
constexpr float kRestingInputSquared = 1e-4f;
// Over the last degrees before followMaxAngle the follow fades out, so it does not cut in and out.
constexpr float kFollowFadeDegrees = 30.0f;
// More than this in one frame is a jump (a respawn, a zone setting him in place), not a walk.
constexpr float kFollowLongestStep = 0.5f;
constexpr float kFollowLeastPerMetre = 2.0f; // degrees
// Under a roof that lets the view from above reach less than this share of the distance it looks level,
// and back from above once that view reaches this far again.
constexpr float kLowRoofShare = 0.6f;
constexpr float kOpenAgainShare = 0.9f;
constexpr float kLevelEase = 4.0f; // per second
constexpr float kKickEase = 20.0f; // per second: a kick is down to a tenth in about 0.12 s
constexpr float kWallGap = 0.05f;  // metres kept between the probe and what it met
// Nearer his head than this the view is his helmet: the camera rises instead, up to the highest pitch.
constexpr float kNearest = 1.3f;      // metres
constexpr float kRaiseStep = 10.0f;   // degrees tried at a time
constexpr float kHighestPitch = 80.0f;
constexpr float kRaiseEase = 8.0f;    // per second
constexpr float kLowerEase = 2.0f;
constexpr float kHandBackEase = 4.0f;     // per second while he moves after a lock
constexpr float kHandBackDoneDegrees = 0.5f;
// A press that moves further than this is a drag that turns the view, not a click (as the rifle counts).
constexpr float kDragSlopPixels = 12.0f;
constexpr engine::LayerMask kPullInLayers = engine::kDefaultRaycastLayers & ~engine::layerBit(ThirdPersonCamera::kSeeThroughLayer);
// At most this many see-through objects are faded along one line of sight.
constexpr int kMostFadedAlongALine = 8;
// Pulled in nearer his head than this (a wall at his back, before the view has risen), the camera
// would show the inside of his helmet: he fades instead.
constexpr float kInsideHimReach = 0.7f;

float easeShare(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }
glm::quat yawTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
} // namespace

void ThirdPersonCamera::onDisable() {
    bringBackFaded();
    // The dragging finger may be lifted while the camera is off, unseen: a press after it is shown
    // again starts a drag of its own instead of jumping by the distance from the old one.
    dragPointer_.reset();
}

void ThirdPersonCamera::start() {
    Recentre();
    pivotHeight_ = height;
}

void ThirdPersonCamera::setYaw(float degrees) { yaw_ = degrees; }

void ThirdPersonCamera::Recentre() {
    if (const auto* t = target.get()) {
        const glm::vec3 f = t->transform().forward();
        setYaw(glm::degrees(std::atan2(f.x, f.z)));
    }
}

void ThirdPersonCamera::look(glm::vec2 degrees) {
    yaw_ += degrees.x;
    pitch = std::clamp(pitch + degrees.y, minPitch, maxPitch);
}

glm::vec3 ThirdPersonCamera::inputForward() const { return yawTurn(yaw_) * glm::vec3(0.0f, 0.0f, 1.0f); }

bool ThirdPersonCamera::readDrag() {
    auto* in = engine().service<engine::Input>();
    if (!in) return false;
    const float half = engine::windowSizeOf(engine()).x * 0.5f;
    bool looked = false;
    for (const auto& e : in->pointerEvents()) {
        using T = engine::PointerEvent::Type;
        if (e.type == T::Down && !dragPointer_ && e.position.x >= half) {
            dragPointer_ = e.pointerId;
            dragLast_ = e.position;
            dragFrom_ = e.position;
            dragTurns_ = false;
        } else if (dragPointer_ && e.pointerId == *dragPointer_) {
            look(glm::vec2(e.position.x - dragLast_.x, e.position.y - dragLast_.y) * dragSpeed);
            looked = looked || e.position != dragLast_;
            dragTurns_ = dragTurns_ || glm::distance(e.position, dragFrom_) > kDragSlopPixels;
            dragLast_ = e.position;
            if (e.type == T::Up) dragPointer_.reset();
        }
    }
    return looked;
}

bool ThirdPersonCamera::readLook(float dt) {
    auto* in = engine().service<engine::Input>();
    if (!in) return false;
    const glm::vec2 stick = in->gamepadLook();
    look(stick * lookSpeed * dt);
    return glm::dot(stick, stick) > kRestingInputSquared;
}

bool ThirdPersonCamera::followHeld(const ThirdPersonController& soldier) const {
    // The aim over the shoulder and a lock-on are the player's; an action (a climb) and a zone that
    // holds his facing (the beam, the pipes) set his way themselves, and a turning camera would bend it.
    return sinceLook_ < followDelay || aiming_ || lockTarget_ || soldier.inAction() || soldier.facingHeld() ||
           soldier.isRagdolled() || soldier.isDead() || soldier.isLocked();
}

void ThirdPersonCamera::follow(const ThirdPersonController& soldier, float dt) {
    const glm::vec3 feet = soldier.transform().position();
    const glm::vec3 from = lastFeet_.value_or(feet);
    lastFeet_ = feet;
    // The way he goes, not the way he faces: he turns round over a few frames, and meanwhile faces aside.
    const glm::vec2 step(feet.x - from.x, feet.z - from.z);
    const float moved = glm::length(step);
    if (dt <= 0.0f || moved < 1e-4f || moved > kFollowLongestStep || followHeld(soldier)) return;
    const float off = std::remainder(glm::degrees(std::atan2(step.x, step.y)) - yaw_, 360.0f);
    const float fade = std::clamp((followMaxAngle - std::abs(off)) / kFollowFadeDegrees, 0.0f, 1.0f);
    // The ease never quite arrives; the last degrees close at a steady pace, so that it ends right behind him.
    float turn = off * (1.0f - std::exp(-followRate * moved * fade));
    if (const float least = kFollowLeastPerMetre * moved * fade; std::abs(turn) < least)
        turn = std::copysign(std::min(std::abs(off), least), off);
    yaw_ += turn;
}

float ThirdPersonCamera::clearReach(glm::vec3 from, glm::vec3 back) const {
    auto* world = engine::physicsWorldOf(engine());
    const ThirdPersonController* t = target.get();
    if (!world || !t) return distance;
    // A small ball swept from his head to the camera: the camera stops short of the world's walls.
    // Loose bodies (a barrel, a cone, a dropped rifle), trigger volumes and see-through objects do not
    // pull it in.
    const engine::CapsuleShape ball{from, probeRadius, probeRadius * 2.0f};
    const auto hit = engine::capsuleCast(*world, ball, back * distance,
                                         {.layers = kPullInLayers, .ignore = &t->gameObject(), .bodies = false});
    float reach = hit ? std::max(0.0f, hit->fraction * distance - kWallGap) : distance;
    // Seen through, but never entered: where the camera would stand inside a see-through wall, it
    // stands in front of that wall instead.
    const float probe = std::min(reach, probeRadius * 2.0f);
    const engine::CapsuleShape near{from + back * (reach - probe), probeRadius, probeRadius * 2.0f};
    if (const auto inside = engine::capsuleCast(*world, near, back * probe,
                                                {.layers = engine::layerBit(kSeeThroughLayer), .ignore = &t->gameObject(), .bodies = false}))
        reach = std::max(0.0f, reach - probe + inside->fraction * probe - kWallGap);
    return reach;
}

float ThirdPersonCamera::raiseFor(glm::vec3 from, float viewPitch) const {
    const auto backAt = [this](float degrees) {
        return yawTurn(yaw_) * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) * glm::vec3(0.0f, 0.0f, -1.0f);
    };
    if (clearReach(from, backAt(viewPitch)) >= kNearest) return 0.0f;
    // The least lift that stands it back far enough, else the one that stands it back furthest.
    float best = 0.0f, bestReach = 0.0f;
    for (float lift = kRaiseStep; viewPitch + lift <= kHighestPitch; lift += kRaiseStep) {
        const float reach = clearReach(from, backAt(viewPitch + lift));
        if (reach >= kNearest) return lift;
        if (reach > bestReach) {
            best = lift;
            bestReach = reach;
        }
    }
    return best;
}

bool ThirdPersonCamera::underLowRoof(glm::vec3 from, float yaw) {
    const auto backAt = [yaw](float degrees) {
        return yawTurn(yaw) * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) * glm::vec3(0.0f, 0.0f, -1.0f);
    };
    if (pitch <= 0.0f) return false;
    const float above = clearReach(from, backAt(pitch));
    if (!lowRoof_ && above < distance * kLowRoofShare) lowRoof_ = clearReach(from, backAt(0.0f)) > above + 0.5f;
    else if (lowRoof_ && above >= distance * kOpenAgainShare) lowRoof_ = false;
    return lowRoof_;
}

glm::vec3 ThirdPersonCamera::pivot() const {
    const ThirdPersonController* t = target.get();
    return t->transform().position() + glm::vec3(0.0f, pivotHeight_, 0.0f);
}

glm::vec3 ThirdPersonCamera::shoulderPivot() const { return pivot() + yawTurn(yaw_) * (aimOffset * aimBlend_); }

void ThirdPersonCamera::turnToLockTarget(glm::vec3 from) {
    const engine::GameObject* target = lockTarget_.get();
    if (!target) return;
    const glm::vec3 to = target->transform().position() - from;
    if (glm::length(glm::vec2(to.x, to.z)) > 1e-3f) setYaw(glm::degrees(std::atan2(to.x, to.z)));
}

void ThirdPersonCamera::setLockTarget(engine::GameObject* target) {
    // A lock taken while the last one is still being handed back keeps the yaw from before the first.
    if (target && !lockTarget_ && !yawBeforeLock_) yawBeforeLock_ = yaw_;
    lockTarget_ = target;
}

void ThirdPersonCamera::handBackAfterLock(bool looked, float dt) {
    const bool locked = lockTarget_.get() != nullptr;
    const bool lockEnded = wasLocked_ && !locked;
    wasLocked_ = locked;
    if (locked || !yawBeforeLock_) return;
    if (looked) {
        yawBeforeLock_.reset();
        return;
    }
    auto* in = engine().service<engine::Input>();
    const glm::vec2 move = in ? in->movement() : glm::vec2(0.0f);
    if (lockEnded || glm::dot(move, move) < kRestingInputSquared) return;
    const float off = std::remainder(*yawBeforeLock_ - yaw_, 360.0f);
    if (std::abs(off) < kHandBackDoneDegrees) {
        setYaw(*yawBeforeLock_);
        yawBeforeLock_.reset();
        return;
    }
    yaw_ += off * easeShare(kHandBackEase, dt);
}

void ThirdPersonCamera::lateUpdate() {
    ThirdPersonController* t = target.get();
    if (!t) return;
    const float dt = std::max(engine().time().deltaTime(), 0.0f);
    const bool dragged = readDrag();
    const bool looked = readLook(dt);
    sinceLook_ = dragged || looked ? 0.0f : sinceLook_ + dt;
    // Turning the view by hand takes it back from a lock; a click that fires, with the mouse's
    // jitter, does not.
    if ((dragged && dragTurns_) || looked) clearLockTarget();
    handBackAfterLock(dragged || looked, dt);
    follow(*t, dt);
    // The pivot eases between standing and crouched heights instead of jumping.
    const float wantHeight = t->isCrouching() ? crouchHeight : height;
    const float ease = easeShare(10.0f, dt);
    pivotHeight_ += (wantHeight - pivotHeight_) * ease;
    aimBlend_ += ((aiming_ ? 1.0f : 0.0f) - aimBlend_) * ease;

    turnToLockTarget(shoulderPivot());
    const glm::vec3 from = shoulderPivot();
    levelBlend_ += ((underLowRoof(from, yaw_) ? 1.0f : 0.0f) - levelBlend_) * easeShare(kLevelEase, dt);
    kick_ *= 1.0f - easeShare(kKickEase, dt);
    const float levelPitch = (pitch > 0.0f ? pitch * (1.0f - levelBlend_) : pitch) - kick_;
    // Backed against a wall or into a fence's corner, it rises to look down on him rather than sit in
    // his helmet: quickly up, slowly back down once there is room behind him again.
    const float wantRaise = raiseFor(from, levelPitch);
    raise_ += (wantRaise - raise_) * easeShare(wantRaise > raise_ ? kRaiseEase : kLowerEase, dt);
    const float viewPitch = levelPitch + raise_;
    const glm::quat turn = yawTurn(yaw_) * glm::angleAxis(glm::radians(viewPitch), glm::vec3(1, 0, 0));
    const glm::vec3 back = turn * glm::vec3(0.0f, 0.0f, -1.0f);
    // In at once, so that no wall ever stands between; back out gently, so that it does not jump.
    const float clear = clearReach(from, back);
    reach_ = reach_ && clear > *reach_ ? std::min(clear, *reach_ + returnSpeed * dt) : clear;
    transform().setPosition(from + back * *reach_);
    transform().setRotation(turn);
    fadeWhatHidesHim(from + back * *reach_, *reach_);
}

void ThirdPersonCamera::bringBackFaded() {
    for (Faded& f : faded_)
        if (engine::Renderer* r = f.renderer.get()) r->setMaterials(std::move(f.materials));
    faded_.clear();
}

void ThirdPersonCamera::fadeWhatHidesHim(glm::vec3 at, float reach) {
    bringBackFaded();
    auto* world = engine::physicsWorldOf(engine());
    const ThirdPersonController* t = target.get();
    if (!world || !t) return;
    const auto fadeCopy = [this](const engine::Asset<engine::Material>& m) -> engine::Asset<engine::Material> {
        if (!m) return m;
        auto& copy = fadedCopies_[m.get()];
        if (!copy) {
            auto faded = std::make_shared<engine::Material>(*m);
            faded->color.a *= kFadedAlpha;
            copy = std::move(faded);
        }
        return copy;
    };
    const auto fade = [&](engine::GameObject& o) {
        auto* r = o.getComponent<engine::Renderer>();
        if (!r) return;
        for (const Faded& f : faded_)
            if (f.renderer.get() == r) return;
        std::vector<engine::Asset<engine::Material>> dim;
        for (const auto& m : r->materials()) dim.push_back(fadeCopy(m));
        faded_.push_back({r, r->materials()});
        r->setMaterials(std::move(dim));
    };
    // His head and his middle: whatever hides either from the camera fades.
    const glm::vec3 feet = t->transform().position();
    for (const float up : {t->capsuleHeight() * 0.9f, t->capsuleHeight() * 0.5f}) {
        const glm::vec3 to = feet + glm::vec3(0.0f, up, 0.0f);
        glm::vec3 from = at;
        for (int i = 0; i < kMostFadedAlongALine; ++i) {
            const glm::vec3 way = to - from;
            const float length = glm::length(way);
            if (length < 1e-3f) break;
            const auto hit = world->raycast(from, way / length, length, engine::layerBit(kSeeThroughLayer), engine::TriggerHits::Ignore);
            if (!hit) break;
            fade(hit->gameObject());
            from = hit->point + way / length * 0.01f;
        }
    }
    if (reach >= kInsideHimReach) return;
    const auto fadeTree = [&](const auto& self, engine::GameObject& o) -> void {
        fade(o);
        for (const auto& child : o.children()) self(self, *child);
    };
    fadeTree(fadeTree, t->gameObject());
}

void ThirdPersonCamera::describe(engine::io::TypeBuilder<ThirdPersonCamera>& type) {
    SCENE_FIELDS(type, target, distance, height, crouchHeight, pitch, minPitch, maxPitch, dragSpeed, lookSpeed,
                 probeRadius, returnSpeed, followDelay, followRate, followMaxAngle, aimOffset);
    SCENE_HANDLERS(type, Recentre);
}

} // namespace packages

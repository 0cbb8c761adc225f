/*
 * Runs the rifle's timers, input and hitscan shots. Each late update advances the timers, then
 * handles reload requests, then fire requests, so a cooldown or reload that ends this frame
 * already allows a shot in it. The magazine is filled only when the reload timer runs out. Other
 * code can call fire and reload directly, as both check for themselves whether the rifle is ready.
 */
#include "packages/character/combat/rifle.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/pointer_routing.h"
#include "packages/character/combat/damage.h"
#include "packages/character/combat/lock_on.h"
#include "packages/character/third_person_controller.h"

namespace packages {
namespace {

constexpr float kFlashSeconds = 0.06f;
constexpr int kMousePointer = 0;

} // namespace

void Rifle::awake() { ammo_ = magazineSize; }

void Rifle::reload() {
    if (isReloading() || ammo_ >= magazineSize) return;
    // A reload time of zero still needs a positive timer, because isReloading and the refill in
    // tick both depend on it.
    reloadLeft_ = reloadTime > 0.0f ? reloadTime : 1e-6f;
}

bool Rifle::fire() {
    if (cooldown_ > 0.0f || isReloading()) return false;
    if (ammo_ <= 0) {
        reload();
        return false;
    }
    const ThirdPersonController* soldier = soldierOf(gameObject());
    if (soldier && soldier->isDead()) return false;
    engine::GameObject* eye = aim.get();
    const LockOn* lock = lockOn.get();
    if (!eye && lock) eye = lock->aimObject();
    if (!eye) {
        engine::Log::error(gameObject().path() + ": the rifle has nothing to aim from (no aim and no main camera)");
        return false;
    }
    // Ammo and cooldown are spent only from here on, after every check that can refuse the shot.
    --ammo_;
    ++shotsFired_;
    cooldown_ = fireInterval;
    const glm::vec3 from = eye->transform().position();
    glm::vec3 dir = eye->transform().forward();
    // The eye looks along its own forward, which need not pass through the locked target, so the
    // direction is worked out anew.
    if (lock && lock->target()) dir = glm::normalize(lock->targetPoint() - from);
    if (auto* source = getComponent<engine::AudioSource>(); source && fireSound) source->playOneShot(fireSound);
    if (engine::GameObject* flash = muzzleFlash.get()) {
        flash->setActive(true);
        flashLeft_ = kFlashSeconds;
    }
    if (auto* world = engine::physicsWorldOf(engine())) {
        const glm::vec3 start = muzzleRayStart(from, dir, soldier ? &soldier->gameObject() : nullptr);
        if (auto hit = world->raycast(start, dir, range, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore)) {
            lastImpact_ = hit->point;
            if (dealDamage(hit->gameObject(), damage)) sinceHit_ = 0.0f;
            if (engine::GameObject* mark = impactMark.get()) {
                mark->transform().setPosition(hit->point);
                mark->setActive(true);
            }
        } else {
            // A miss forgets the last impact point, but the mark object stays where it was.
            lastImpact_.reset();
        }
    }
    if (ammo_ == 0) reload();
    return true;
}

// The button flag is used up at each call, so a press made during the cooldown is lost, not
// queued. F counts for as long as it is held, and the cooldown in fire sets the pace; a mouse
// press counts once.
bool Rifle::fireRequested() {
    bool wanted = firePressed_;
    firePressed_ = false;
    auto* in = engine().service<engine::Input>();
    if (!in) return wanted;
    if (in->keyHeld(engine::Key::F)) wanted = true;
    for (const auto& e : in->pointerEvents())
        if (e.type == engine::PointerEvent::Type::Down && e.pointerId == kMousePointer &&
            !engine::hitTest(engine(), e.position).reachesControl())
            wanted = true;
    return wanted;
}

void Rifle::tick(float dt) {
    // Time left over is dropped at zero: with a 0.2 s interval and 0.03 s frames, held fire shoots
    // every seventh frame, 0.21 s apart.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    sinceHit_ += dt;
    if (flashLeft_ > 0.0f && (flashLeft_ -= dt) <= 0.0f)
        if (engine::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
    if (reloadLeft_ > 0.0f && (reloadLeft_ -= dt) <= 0.0f) {
        reloadLeft_ = 0.0f;
        ammo_ = magazineSize;
    }
}

void Rifle::lateUpdate() {
    tick(engine().time().deltaTime());
    bool reloadWanted = reloadPressed_;
    reloadPressed_ = false;
    if (auto* in = engine().service<engine::Input>(); in && in->keyWentDown(engine::Key::R)) reloadWanted = true;
    // Reload comes before fire, so with both asked for in one frame a part-used magazine reloads
    // and the shot is refused.
    if (reloadWanted) reload();
    if (fireRequested()) fire();
}

void Rifle::describe(engine::io::TypeBuilder<Rifle>& type) {
    SCENE_FIELDS(type, damage, range, fireInterval, magazineSize, reloadTime, lockOn, aim, muzzleFlash, impactMark, fireSound);
    SCENE_HANDLERS(type, FireButton, ReloadButton);
}

} // namespace packages

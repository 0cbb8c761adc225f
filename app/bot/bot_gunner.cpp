#include "app/bot/bot_gunner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/bot/bot_input.h"
#include "app/bot/bot_route.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "packages/combat/health.h"
#include "packages/combat/lock_on.h"
#include "packages/combat/range_movers.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"

namespace app {

namespace {

// Seconds between lock attempts: the Tab of one has landed before the next looks.
constexpr double kLockRetry = 0.25;

// The shown, living targets that lock-on could take within `reach` metres of `at` on the ground (0:
// anywhere), nearest first.
std::vector<packages::Health*> standingTargets(engine::Scene& scene, const packages::LockOn& lock, glm::vec3 at, float reach) {
    std::vector<packages::Health*> targets;
    for (packages::Health* h : scene.findAll<packages::Health>()) {
        const bool inReach = reach <= 0.0f || glm::length(ground(h->aimPoint()) - ground(at)) <= reach;
        if (!h->isDead() && inReach && h->gameObject().compareTag(lock.targetTag)) targets.push_back(h);
    }
    std::sort(targets.begin(), targets.end(), [&](const packages::Health* a, const packages::Health* b) {
        return glm::length(a->aimPoint() - at) < glm::length(b->aimPoint() - at);
    });
    return targets;
}

// Whether a target stands up to be seen: a pop-up's board sunk below the ground is not worth turning to.
bool raised(const packages::Health& target) {
    const auto* popUp = target.gameObject().getComponentInParent<packages::PopUpTarget>();
    return !popUp || popUp->isUp();
}

float wrapDegrees(float d) { return std::remainder(d, 360.0f); }

} // namespace

bool BotGunner::shoot(const packages::ThirdPersonController& soldier, double elapsed, float seconds, float reach) {
    const auto* lock = soldier.gameObject().getComponentInChildren<packages::LockOn>();
    if (!lock || elapsed > seconds) return false;
    if (standingTargets(engine_.activeScene(), *lock, soldier.transform().position(), reach).empty()) return false;
    const double now = engine_.time().time();
    if (const packages::Health* locked = lock->target()) {
        // A board that sank with the lock on it takes no shot: let go (Tab again) and look anew.
        if (raised(*locked)) {
            hands_.tapKey(engine::Key::F);
        } else {
            hands_.tapKey(engine::Key::Tab);
            nextTry_ = now + kLockRetry;
        }
        return true;
    }
    if (now < nextTry_) return true;
    // A lock that did not take: look toward the next standing target before pressing again.
    if (nextTry_ >= 0.0) turnToward(soldier, turns_++, reach);
    hands_.tapKey(engine::Key::Tab);
    nextTry_ = now + kLockRetry;
    return true;
}

void BotGunner::turnToward(const packages::ThirdPersonController& soldier, int turn, float reach) {
    const auto* lock = soldier.gameObject().getComponentInChildren<packages::LockOn>();
    engine::GameObject* eye = lock ? lock->aimObject() : nullptr;
    auto* follow = eye ? eye->getComponent<packages::ThirdPersonCamera>() : nullptr;
    if (!follow || follow->dragSpeed <= 0.0f) return;
    auto targets = standingTargets(engine_.activeScene(), *lock, soldier.transform().position(), reach);
    // Only risen boards are turned to; with every one sunk he keeps his view and waits for a rise.
    std::erase_if(targets, [](const packages::Health* h) { return !raised(*h); });
    if (targets.empty()) return;
    const glm::vec3 to = targets[static_cast<size_t>(turn) % targets.size()]->aimPoint() - eye->transform().position();
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    const float pixels = wrapDegrees(wanted - follow->yaw()) / follow->dragSpeed;
    // Up in the right half's upper part, clear of the fire and lock buttons.
    const glm::vec2 size = engine::windowSizeOf(engine_);
    const glm::vec2 from(size.x * 0.6f, size.y * 0.25f);
    hands_.drag(from, from + glm::vec2(pixels, 0.0f));
}

} // namespace app

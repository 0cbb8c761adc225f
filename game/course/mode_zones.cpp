/*
 * Runs the trigger events of the beam and the water through one shared rule, so the two classes
 * differ only in the flag they name and in whether anything changes isActive. Each event first
 * passes actingOn, which yields the controller or ends the event with nothing written. A stay
 * event repeats the same writes on every step, and a leave event takes them back once.
 */
#include "game/course/mode_zones.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/soldier/player_controller.h"

namespace game {

namespace {
// A pointer to member names the flag without an object; the rule applies it to the controller at
// hand, so player->*request is balance_bool here and Swim_bool in the next rule.
constexpr ModeZoneRule kBalance{&PlayerController::balance_bool};
constexpr ModeZoneRule kSwim{&PlayerController::Swim_bool};
} // namespace

namespace {
// The controller the zone acts on this step: a body tagged "Player" while the zone is active.
PlayerController* actingOn(const engine::Component& zone, engine::Collider& other, bool isActive, ErrorOnce& fault) {
    // Tested before the lookup, so that other bodies and a suspended zone never reach controllerOf
    // with the fault reporter.
    if (!other.gameObject().compareTag("Player") || !isActive) return nullptr;
    return controllerOf(zone, other, fault);
}
} // namespace

void ModeZoneRule::stay(const engine::Component& zone, engine::Collider& other, bool isActive, engine::AudioSource* audio,
                        const std::vector<engine::Ref<engine::GameObject>>& buttons, ErrorOnce& fault) const {
    auto* player = actingOn(zone, other, isActive, fault);
    if (!player) return;
    player->*request = true;
    // A sound that plays is left alone: it neither restarts nor stops when the player stands still.
    if (audio && !audio->isPlaying() && hasMovementInput(*player)) audio->play();
    // Repeated on each step, so a button that other code shows meanwhile is hidden again on the
    // next one.
    setAllShown(buttons, false);
}

void ModeZoneRule::leave(const engine::Component& zone, engine::Collider& other, bool isActive, engine::AudioSource* audio,
                         const std::vector<engine::Ref<engine::GameObject>>& buttons, ErrorOnce& fault) const {
    // The same gate as in stay: an exit while isActive is false leaves the flag, the sound and the
    // buttons as they are.
    auto* player = actingOn(zone, other, isActive, fault);
    if (!player) return;
    player->*request = false;
    if (audio) audio->stop();
    setAllShown(buttons, true);
}

// Without an AudioSource on the zone's object audio_ stays empty, and the rule gets nullptr and
// works without sound.
void Balance_Anim::start() { audio_ = getComponent<engine::AudioSource>(); }

void Balance_Anim::onTriggerStay(engine::Collider& other) {
    kBalance.stay(*this, other, isActive, audio_.get(), ExtraBtns, noController_);
}

void Balance_Anim::onTriggerExit(engine::Collider& other) {
    kBalance.leave(*this, other, isActive, audio_.get(), ExtraBtns, noController_);
}

void Water_Swim::start() { audio_ = getComponent<engine::AudioSource>(); }

void Water_Swim::onTriggerStay(engine::Collider& other) {
    kSwim.stay(*this, other, isActive, audio_.get(), ExtraBtns, noController_);
}

void Water_Swim::onTriggerExit(engine::Collider& other) {
    kSwim.leave(*this, other, isActive, audio_.get(), ExtraBtns, noController_);
}

void Water_Swim::onCollisionStay(const engine::Collision& contact) {
    if (contact.gameObject().compareTag("Player")) isActive = false;
}

void Water_Swim::onCollisionExit(const engine::Collision& contact) {
    // No new entry is needed after this: the next stay event inside the volume takes up the rule
    // again.
    if (contact.gameObject().compareTag("Player")) isActive = true;
}

void Balance_Anim::describe(engine::io::TypeBuilder<Balance_Anim>& type) {
    SCENE_FIELDS(type, ExtraBtns);
}

void Water_Swim::describe(engine::io::TypeBuilder<Water_Swim>& type) {
    SCENE_FIELDS(type, ExtraBtns);
}

} // namespace game

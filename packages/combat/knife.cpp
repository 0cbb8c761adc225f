/*
 * Carries a knife blow from the press to the hit. lateUpdate() runs the timers, merges key and
 * button into one press and calls strike(), which shows the blow and leaves finding the victim to
 * meleeStrike().
 */
#include "packages/combat/knife.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "packages/combat/damage.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_controller.h"

namespace packages {
namespace {
constexpr float kChestHeight = 1.2f;
} // namespace

bool Knife::strike() {
    ThirdPersonController* soldier = soldierOf(gameObject());
    if (cooldown_ > 0.0f || (soldier && soldier->isDead())) return false;
    cooldown_ = strikeInterval;
    ++strikes_;
    if (HeldWeapon* held = blade.get()) {
        held->Draw();
        drawnLeft_ = drawnFor;
    }
    if (auto* source = getComponent<engine::AudioSource>(); source && strikeSound) source->playOneShot(strikeSound);
    if (engine::Animator* animator = soldier ? soldier->animator.get() : nullptr) animator->setTrigger("Strike");
    const engine::Transform& body = soldier ? soldier->transform() : transform();
    // Without a soldier the blow starts above the knife's own object and nobody is spared.
    return meleeStrike(gameObject().scene(), body.position() + glm::vec3(0.0f, kChestHeight, 0.0f), body.forward(), reach,
                       damage, soldier ? &soldier->gameObject() : nullptr);
}

void Knife::lateUpdate() {
    const float dt = engine().time().deltaTime();
    // The timers run before the press is read, so a strike made in this frame keeps its full
    // interval and drawn time.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (drawnLeft_ > 0.0f && (drawnLeft_ -= dt) <= 0.0f)
        if (HeldWeapon* held = blade.get()) held->Holster();
    // Cleared every frame, so a press during the cooldown is dropped and not saved up.
    bool pressed = std::exchange(pressed_, false);
    if (auto* in = engine().service<engine::Input>(); in && in->keyWentDown(engine::Key::V)) pressed = true;
    if (pressed) strike();
}

void Knife::describe(engine::io::TypeBuilder<Knife>& type) {
    SCENE_FIELDS(type, damage, reach, strikeInterval, drawnFor, blade, strikeSound);
    SCENE_HANDLERS(type, KnifeButton);
}

} // namespace packages

#include "packages/character/third_person_controller.h"

#include "packages/character/trigger_action.h"

namespace packages {

float ThirdPersonController::capsuleHeight() const { return crouching_ ? crouchHeight : height; }

void ThirdPersonController::takeDamage(float amount, glm::vec3) { health_ -= amount; }
void ThirdPersonController::enterRagdoll() { ragdolled_ = true; }
void ThirdPersonController::leaveRagdoll() { ragdolled_ = false; }
void ThirdPersonController::respawn(glm::vec3 position) {
    transform().setPosition(position);
    health_ = maxHealth;
    stamina_ = maxStamina;
    dead_ = false;
}
TriggerAction* ThirdPersonController::offeredAction() const { return offered_.get(); }
bool ThirdPersonController::performAction(TriggerAction&) { return false; }

void ThirdPersonController::attachHooks(engine::Behaviour& owner, CharacterHooks& hooks) {
    hooksOwner_ = &owner;
    hooks_ = &hooks;
}

void ThirdPersonController::detachHooks(const CharacterHooks& hooks) {
    if (hooks_ != &hooks) return;
    hooksOwner_ = nullptr;
    hooks_ = nullptr;
}

CharacterHooks* ThirdPersonController::hooks() const { return hooksOwner_ ? hooks_ : nullptr; }

void ThirdPersonController::awake() {
    health_ = maxHealth;
    stamina_ = maxStamina;
}

void ThirdPersonController::fixedUpdate() {}
void ThirdPersonController::lateUpdate() {}
void ThirdPersonController::onTriggerStay(engine::Collider&) {}
void ThirdPersonController::onTriggerExit(engine::Collider&) {}

} // namespace packages

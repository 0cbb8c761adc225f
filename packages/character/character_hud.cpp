/*
 * Copies the target controller's state onto the screen objects at each late update, reading the
 * controller and never changing it. The panel is switched first; while the soldier is inactive the
 * update ends there, so the bars and texts keep their last values until he shows again.
 */
#include "packages/character/character_hud.h"

#include <algorithm>

#include "engine/io/type_registry.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"

namespace packages {

namespace {

void fill(engine::GameObject* bar, float fraction) {
    if (!bar) return;
    glm::vec3 s = bar->transform().localScale();
    s.x = std::clamp(fraction, 0.0f, 1.0f);
    bar->transform().setLocalScale(s);
}

// Calls setActive only on a real change, so it can run every frame; an unset object is skipped.
void show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

} // namespace

void CharacterHud::lateUpdate() {
    const ThirdPersonController* t = target.get();
    if (!t) return;
    const bool playing = t->gameObject().activeInHierarchy();
    show(panel.get(), playing);
    if (!playing) return;
    // A maximum of zero gives an empty bar instead of a division by zero; 30 of 120 gives an x
    // scale of 0.25.
    fill(healthFill.get(), t->maxHealth > 0.0f ? t->currentHealth() / t->maxHealth : 0.0f);
    fill(staminaFill.get(), t->maxStamina > 0.0f ? t->currentStamina() / t->maxStamina : 0.0f);
    const TriggerAction* offered = t->offeredAction();
    const bool offer = offered && offered->onHud && !offered->autoAction && !t->inAction() && !t->isLocked() && !t->isRagdolled() && !t->isDead();
    show(actionButton.get(), offer);
    if (offer && actionText) actionText->text = offered->actionText;
    show(deathText.get(), t->isDead());
}

void CharacterHud::describe(engine::io::TypeBuilder<CharacterHud>& type) {
    SCENE_FIELDS(type, target, panel, healthFill, staminaFill, actionButton, actionText, deathText);
}

} // namespace packages

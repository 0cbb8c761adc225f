/*
 * Adds damage up against maxHealth and announces the death once.
 */
#include "packages/combat/health.h"

#include <algorithm>

#include "engine/io/type_registry.h"

namespace packages {

bool Health::takeDamage(float amount) {
    if (dead_ || amount <= 0.0f) return false;
    // Capped so that current() stops at 0: with 70 of 100 taken, a blow of 50 stores 100.
    damageTaken_ = std::min(maxHealth, damageTaken_ + amount);
    if (current() > 0.0f) return false;
    // Set before the event, so damage dealt by a listener cannot fire it again.
    dead_ = true;
    onDeath.invoke();
    if (hideOnDeath) gameObject().setActive(false);
    return true;
}

glm::vec3 Health::aimPoint() const { return transform().position() + transform().rotation() * centre; }

Health* Health::of(engine::GameObject& object) { return object.getComponentInParent<Health>(); }

void Health::describe(engine::io::TypeBuilder<Health>& type) {
    SCENE_FIELDS(type, maxHealth, hideOnDeath, onDeath, centre);
}

} // namespace packages

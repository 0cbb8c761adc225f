#pragma once
// Damage: how a shot, a blade and a blast reach what they hit. Each finds the Health of what it hits
// (or the soldier's own pool, through his controller) and takes its share off it.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace packages {

class ThirdPersonController;

// The soldier that `object` belongs to: the nearest controller on it or above it, or nullptr.
ThirdPersonController* soldierOf(engine::GameObject& object);

// Deals `amount` to what `object` belongs to: the nearest Health on it or above it, else a soldier's
// controller. False when nothing there can be hurt.
bool dealDamage(engine::GameObject& object, float amount);

// A hitscan shot: the first collider along the ray within `range` takes `amount`. The hit, if any.
std::optional<engine::RaycastHit> shoot(engine::PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction, float range,
                                        float amount);

// The share of a blast's damage at `distance` from its centre: 1 at the centre, falling linearly to 0
// at `radius` and beyond.
float explosionFalloff(float distance, float radius);

// Every shown, living Health (and soldier) within `radius` of `centre` takes `amount` scaled by the
// fall-off; `source` (the barrel itself) is spared. How many took damage.
int explode(engine::Scene& scene, glm::vec3 centre, float radius, float amount, const engine::GameObject* source);

// A blade: the nearest living Health within `reach` in front of `origin` (within 60 degrees of
// `forward`), other than `self`, takes `amount`. Whether something was struck.
bool meleeStrike(engine::Scene& scene, glm::vec3 origin, glm::vec3 forward, float reach, float amount,
                 const engine::GameObject* self);

} // namespace packages

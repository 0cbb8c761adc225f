/*
 * Finds what a shot, a blast or a blade hits and takes health from it. All three end in
 * dealDamage, which picks the component that bears the loss. Shots find their victim by raycast,
 * while blasts and blades walk the scene's living hurtables and measure distance to one point on
 * each.
 */
#include "packages/combat/damage.h"

#include <algorithm>

#include "packages/combat/health.h"
#include "packages/character/third_person_controller.h"

namespace packages {
namespace {

// What a blast or a blade can hurt: a Health, or a soldier, with where it stands.
struct Hurtable {
    engine::GameObject* object;
    glm::vec3 position;
};

template <class Visit>
void forEachHurtable(engine::Scene& scene, Visit visit) {
    for (engine::GameObject* o : scene.findObjectsWith<Health, ThirdPersonController>()) {
        const auto* health = o->getComponent<Health>();
        const auto* soldier = o->getComponent<ThirdPersonController>();
        if (health && !health->isDead()) visit(Hurtable{o, health->aimPoint()});
        else if (soldier && !soldier->isDead()) visit(Hurtable{o, o->transform().position()});
    }
}

} // namespace

ThirdPersonController* soldierOf(engine::GameObject& object) { return object.getComponentInParent<ThirdPersonController>(); }

bool dealDamage(engine::GameObject& object, float amount) {
    // Health is looked for first, so where both are found the soldier's own health is left alone.
    if (Health* health = Health::of(object)) {
        health->takeDamage(amount);
        return true;
    }
    if (ThirdPersonController* soldier = soldierOf(object)) {
        soldier->takeDamage(amount);
        return true;
    }
    return false;
}

std::optional<engine::RaycastHit> shoot(engine::PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction, float range,
                                        float amount) {
    // Trigger volumes don't stop the shot. The hit is returned even when nothing there can be
    // hurt.
    auto hit = world.raycast(origin, direction, range, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore);
    if (hit) dealDamage(hit->gameObject(), amount);
    return hit;
}

float explosionFalloff(float distance, float radius) {
    if (radius <= 0.0f) return 0.0f;
    // Falls off linearly: at distance 2 of radius 8 the share is 0.75, so 100 damage becomes 75.
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

int explode(engine::Scene& scene, glm::vec3 centre, float radius, float amount, const engine::GameObject* source) {
    std::vector<std::pair<engine::GameObject*, float>> hits;
    forEachHurtable(scene, [&](const Hurtable& h) {
        if (h.object == source) return;
        // Anything at the radius or beyond has a share of 0 and isn't counted in the result.
        if (const float share = explosionFalloff(glm::length(h.position - centre), radius); share > 0.0f)
            hits.emplace_back(h.object, amount * share);
    });
    // Dealt after the walk: a death may hide objects or set off the next barrel.
    for (auto& [object, damage] : hits) dealDamage(*object, damage);
    return static_cast<int>(hits.size());
}

bool meleeStrike(engine::Scene& scene, glm::vec3 origin, glm::vec3 forward, float reach, float amount,
                 const engine::GameObject* self) {
    // Normalising a zero vector would give NaN, so a missing direction falls back to +z.
    const glm::vec3 ahead = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    engine::GameObject* nearest = nullptr;
    // Starts at the reach and shrinks to each accepted candidate's distance, so one test covers
    // both range and nearest.
    float best = reach;
    forEachHurtable(scene, [&](const Hurtable& h) {
        if (h.object == self) return;
        const glm::vec3 to = h.position - origin;
        const float distance = glm::length(to);
        if (distance > best) return;
        // A dot product of 0.5 is the cosine of 60 degrees, so the strike covers 60 degrees to
        // either side. A target practically at the origin has no usable direction and skips the
        // test.
        if (distance > 1e-4f && glm::dot(to / distance, ahead) < 0.5f) return;
        best = distance;
        nearest = h.object;
    });
    return nearest && dealDamage(*nearest, amount);
}

} // namespace packages

#include "packages/character/character_effects.h"

#include <algorithm>

#include "engine/io/type_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"

namespace packages {

namespace {

// How far below his feet a step looks for the ground it sounds on.
constexpr float kStepProbe = 0.5f;

// The ground's look tells what it is made of: its own renderer's material, or its first drawn part's
// (a tower block whose collider and mesh sit on different objects).
engine::Surface surfaceOf(const engine::GameObject& ground) {
    const auto* renderer = ground.getComponent<engine::MeshRenderer>();
    if (!renderer) renderer = ground.getComponentInChildren<engine::MeshRenderer>();
    const auto material = renderer ? renderer->material() : nullptr;
    return material ? material->surface : engine::Surface::Plain;
}

} // namespace

void CharacterEffects::awake() { controller_ = gameObject().getComponentInParent<ThirdPersonController>(); }

void CharacterEffects::onDisable() {
    if (auto* breath = breathSource.get()) breath->stop();
    wasRolling_ = false;
}

glm::vec3 CharacterEffects::feet() const {
    const ThirdPersonController* c = controller_.get();
    return c ? c->transform().position() : transform().position();
}

void CharacterEffects::fixedUpdate() {
    const ThirdPersonController* c = controller_.get();
    if (!c) return;
    const float dt = engine().time().fixedDeltaTime();

    if (!c->isGrounded()) {
        fallSpeed_ = std::max(fallSpeed_, -c->velocity().y);
    } else if (!wasGrounded_) {
        if (fallSpeed_ >= landSpeed) land(fallSpeed_);
        fallSpeed_ = 0.0f;
    }
    wasGrounded_ = c->isGrounded();

    if (c->isRolling()) {
        int dust = rollTrail_.take(rollDustRate, dt);
        if (!wasRolling_) dust += rollDust;
        engine::emitParticles(engine(), engine::ParticleKind::Dust, feet(), dust);
    } else {
        rollTrail_.reset();
    }
    wasRolling_ = c->isRolling();

    // The breath follows the sprint, started and stopped only when the sprint changes.
    if (auto* breath = breathSource.get()) {
        const bool sprinting = c->isSprinting() && !c->isDead();
        if (sprinting && !breath->isPlaying()) breath->play();
        if (!sprinting && breath->isPlaying()) breath->stop();
    }
}

void CharacterEffects::land(float speed) {
    if (auto* source = feetSource.get()) source->playOneShot(landSound);
    // From a third of the dust at the softest landing heard up to all of it at twice that speed.
    const float hardness = std::clamp((speed - landSpeed) / std::max(landSpeed, 0.1f), 0.0f, 1.0f);
    const int count = static_cast<int>(static_cast<float>(landDust) * (1.0f + 2.0f * hardness) / 3.0f);
    engine::emitParticles(engine(), engine::ParticleKind::Dust, feet(), count);
}

const engine::Asset<engine::AudioClip>& CharacterEffects::stepClip(engine::Surface surface) const {
    switch (surface) {
    case engine::Surface::Metal: return metalStep;
    case engine::Surface::Concrete:
    case engine::Surface::Wood: return hardStep ? hardStep : grassStep;
    default: return grassStep;
    }
}

void CharacterEffects::FootStep() {
    const ThirdPersonController* c = controller_.get();
    auto* source = feetSource.get();
    if (!c || !source || !c->isGrounded()) return;
    engine::Surface surface = engine::Surface::Plain;
    if (auto* world = engine::physicsWorldOf(engine())) {
        // From a little above his feet, so the ground he stands in a skin's depth above is found.
        const glm::vec3 from = feet() + glm::vec3(0.0f, 0.2f, 0.0f);
        if (const auto hit = world->raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), kStepProbe, engine::kDefaultRaycastLayers,
                                            engine::TriggerHits::Ignore))
            surface = surfaceOf(hit->gameObject());
    }
    source->playOneShot(stepClip(surface));
}

void CharacterEffects::describe(engine::io::TypeBuilder<CharacterEffects>& type) {
    SCENE_FIELDS(type, feetSource, breathSource, grassStep, metalStep, hardStep, landSound, landSpeed, landDust, rollDust, rollDustRate);
    SCENE_HANDLERS(type, FootStep);
}

} // namespace packages

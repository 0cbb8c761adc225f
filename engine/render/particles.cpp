/*
 * Spawns, moves and retires short-lived particles and turns them into sprites for drawing. Both
 * emitParticles and a ParticleEmitter's burst end in ParticleSystem::emit, which adds to the back
 * of one vector. Each render call ages and moves that pool and drops what has outlived its kind,
 * and sprites derives size and colour from age. The vector stays sorted oldest first, which
 * setBudget and emit rely on when they drop from the front.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/render/register_render.h"

namespace engine {

namespace {

// Indexed by ParticleKind.
const ParticleLook kLooks[] = {
    // start colour, end colour, start size, end size, lifetime, speed, spread, gravity, drag
    {{0.62f, 0.55f, 0.42f, 0.55f}, {0.62f, 0.57f, 0.48f, 0.0f}, 0.25f, 0.9f, 0.9f, 1.4f, 1.0f, -0.2f, 1.8f},   // dust
    {{0.85f, 0.92f, 1.0f, 0.8f}, {0.75f, 0.85f, 0.95f, 0.0f}, 0.12f, 0.3f, 0.8f, 3.5f, 0.45f, 9.0f, 0.3f},    // splash
    // Electric blue-white, so they read against the hazard's yellow plate.
    {{0.85f, 0.98f, 1.0f, 1.0f}, {0.3f, 0.6f, 1.0f, 0.25f}, 0.22f, 0.07f, 0.5f, 4.5f, 0.9f, 6.0f, 0.5f},     // sparks
    {{0.35f, 0.35f, 0.36f, 0.45f}, {0.55f, 0.55f, 0.56f, 0.0f}, 0.3f, 1.4f, 1.6f, 0.8f, 0.35f, -0.6f, 0.9f}, // smoke
    {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 0.35f, 0.6f, 0.06f, 0.5f, 0.2f, 0.0f, 0.0f},        // muzzle flash
    {{0.86f, 0.86f, 0.84f, 0.5f}, {0.9f, 0.9f, 0.9f, 0.0f}, 0.4f, 2.2f, 1.8f, 1.2f, 0.8f, -0.3f, 1.2f},      // tyre smoke
};

Color blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small fixed-seed generator, so a run looks the same each time: values in 0..1.
float nextRandom(unsigned& state) {
    // Unsigned arithmetic wraps by definition, so overflow here is harmless. Dropping the low 8
    // bits leaves 24, which a float holds exactly, so the result stays below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

} // namespace

const ParticleLook& particleLook(ParticleKind kind) { return kLooks[static_cast<size_t>(kind)]; }

void ParticleSystem::setBudget(int particles) {
    budget_ = std::clamp(particles, 0, kHighBudget * 4);
    // With 300 alive and a new budget of 256, the first 44 go.
    if (static_cast<int>(particles_.size()) > budget_)
        particles_.erase(particles_.begin(), particles_.begin() + (static_cast<std::ptrdiff_t>(particles_.size()) - budget_));
}

int ParticleSystem::shareOf(int count) const {
    if (count <= 0 || budget_ <= 0) return 0;
    if (budget_ >= kHighBudget) return count;
    // Whole-number division rounds down: at a budget of 256, 10 becomes 2, and 3 would become 0
    // but is raised to 1.
    return std::max(1, count * budget_ / kHighBudget);
}

void emitParticles(Engine& engine, ParticleKind kind, glm::vec3 at, int count) {
    if (auto* system = engine.service<ParticleSystem>()) system->emit(kind, at, system->shareOf(count));
}

int ParticleRate::take(float perSecond, float seconds) {
    // At 30 per second in steps of 0.025 s, the first call owes 0.75 and returns 0; the second
    // reaches 1.5, returns 1 and keeps 0.5.
    owed_ += std::max(0.0f, perSecond) * std::max(0.0f, seconds);
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    return whole;
}

void ParticleSystem::emit(ParticleKind kind, glm::vec3 at, int count) {
    const ParticleLook& look = particleLook(kind);
    // A budget of 0 has to stop the loop, or the erase below would run on an empty vector.
    for (int i = 0; i < count && budget_ > 0; ++i) {
        // The oldest particle makes room: particles are kept oldest first.
        if (static_cast<int>(particles_.size()) >= budget_) particles_.erase(particles_.begin());
        const float angle = 2.0f * std::numbers::pi_v<float> * nextRandom(seed_);
        // The angle away from straight up, at most a quarter turn at spread 1; a splash, with
        // 0.45, stays within 40.5 degrees.
        const float tilt = look.spread * nextRandom(seed_) * 0.5f * std::numbers::pi_v<float>;
        const glm::vec3 direction{std::sin(tilt) * std::cos(angle), std::cos(tilt), std::sin(tilt) * std::sin(angle)};
        const float speed = look.speed * (0.6f + 0.8f * nextRandom(seed_));
        particles_.push_back({.position = at, .velocity = direction * speed, .age = 0.0f, .kind = kind});
    }
}

void ParticleSystem::render(Engine& engine) {
    const float dt = engine.time().deltaTime();
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        const ParticleLook& look = particleLook(p.kind);
        p.age += dt;
        p.velocity.y -= look.gravity * dt;
        // The floor at 0 keeps a long step from reversing the motion: with drag 1.8, a step of 1 s
        // would otherwise scale the velocity by -0.8.
        p.velocity *= std::max(0.0f, 1.0f - look.drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= particleLook(p.kind).lifetime; });
}

std::vector<ParticleSprite> ParticleSystem::sprites() const {
    std::vector<ParticleSprite> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const ParticleLook& look = particleLook(p.kind);
        // Dust at age 0.45 of its 0.9 s gives t = 0.5, so its size is 0.25 + 0.65 * 0.5 = 0.575.
        const float t = std::clamp(p.age / look.lifetime, 0.0f, 1.0f);
        out.push_back({p.position, look.startSize + (look.endSize - look.startSize) * t, blend(look.startColor, look.endColor, t)});
    }
    return out;
}

void ParticleEmitter::burst(int count) {
    auto* system = engine().service<ParticleSystem>();
    if (!system) return; // headless tools without particles: nothing to see
    system->emit(kind, transform().position(), std::max(0, count));
}

void ParticleEmitter::onEnable() {
    // Drops the fraction owed from an earlier showing, so each one starts its rate from zero.
    owed_.reset();
    if (burstOnShow > 0) burst(burstOnShow);
}

void ParticleEmitter::update() {
    if (rate <= 0.0f) return;
    if (const int whole = owed_.take(rate, engine().time().deltaTime()); whole > 0) burst(whole);
}

void ParticleEmitter::describe(io::TypeBuilder<ParticleEmitter>& type) {
    type.field("kind", &ParticleEmitter::kind, particleKindNames())
        .field("rate", &ParticleEmitter::rate)
        .field("burstOnShow", &ParticleEmitter::burstOnShow);
}

} // namespace engine

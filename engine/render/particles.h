#pragma once
// Particles for feedback: dust, splashes, sparks, exhaust and tyre smoke, muzzle flashes. A
// ParticleEmitter component puts particles of its kind at its object, in bursts (burst()) or at a rate
// while it is shown; the ParticleSystem service keeps every particle in one pool with a fixed budget
// (the graphics setting), ages and moves them in scaled game time, so a paused game holds them and
// their motion does not depend on the frame rate, and hands the renderer what to draw. When the pool
// is full, new particles replace the oldest.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace engine {

// Smoke is an engine's exhaust, TyreSmoke the paler cloud of a sliding tyre.
enum class ParticleKind { Dust, Splash, Sparks, Smoke, MuzzleFlash, TyreSmoke };

// How a kind of particle looks and moves: one table for every kind.
struct ParticleLook {
    Color startColor, endColor;  // blended over the particle's life
    float startSize, endSize;    // metres across
    float lifetime;              // seconds
    float speed;                 // metres per second at birth
    float spread;                // 0: straight up, 1: any direction of the upper half
    float gravity;               // metres per second squared, downwards (negative rises)
    float drag;                  // share of the speed lost per second
};
const ParticleLook& particleLook(ParticleKind kind);

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    ParticleKind kind = ParticleKind::Dust;
};

// What the renderer draws of a particle.
struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    Color color;
};

class ParticleSystem final : public EngineModule {
public:
    static constexpr int kHighBudget = 1024;
    static constexpr int kLowBudget = 256;

    // How many particles may live at once; 0 shows none.
    void setBudget(int particles);
    int budget() const { return budget_; }

    void emit(ParticleKind kind, glm::vec3 at, int count);
    // The part of `count` that the budget affords: all of it at the high budget, a share below it (at
    // least one while any are shown), so a lower particles setting thins every effect alike.
    int shareOf(int count) const;
    const std::vector<Particle>& particles() const { return particles_; }
    std::vector<ParticleSprite> sprites() const;

    // Stage 9: ages and moves the particles by the frame's scaled time, before they are drawn.
    void render(Engine& engine) override;
    void sceneUnloading(Engine&, Scene&) override { particles_.clear(); }

private:
    std::vector<Particle> particles_;
    int budget_ = kHighBudget;
    unsigned seed_ = 12345u;
};

// Puts out the budget's share of `count` particles at `at`; nothing without a ParticleSystem service
// (tools and tests that draw nothing).
void emitParticles(Engine& engine, ParticleKind kind, glm::vec3 at, int count);

// Whole particles owed by a rate over a time, keeping the fraction for the next call: a rate comes
// out right at any step length.
class ParticleRate {
public:
    int take(float perSecond, float seconds);
    void reset() { owed_ = 0.0f; }

private:
    float owed_ = 0.0f;
};

class ParticleEmitter final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "ParticleEmitter";
    static void describe(io::TypeBuilder<ParticleEmitter>& type);

    // Scene fields.
    ParticleKind kind = ParticleKind::Dust;
    float rate = 0.0f;     // particles per second while shown; 0 for bursts only
    int burstOnShow = 0;   // particles put out each time the object is shown

    // Puts out `count` particles at once at the object.
    void burst(int count);

    void onEnable() override;
    void update() override;

private:
    ParticleRate owed_;
};

} // namespace engine

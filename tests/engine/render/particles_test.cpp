// Particles: emitters put them out in bursts and at a rate, the pool keeps to its budget by letting
// the oldest go, particles age and move in scaled game time (a pause holds them) and die at the end
// of their kind's life.
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class Particles : public ::testing::Test {
protected:
    Particles() {
        world.engine.setService<ParticleSystem>(&system);
        world.engine.addModule(system);
    }
    // Members are destroyed in reverse order, so the system goes before the world. Both
    // registrations must be undone here, or the engine would be left holding pointers to a dead
    // system.
    ~Particles() override {
        world.engine.removeModule(system);
        world.engine.setService<ParticleSystem>(nullptr);
    }
    ParticleEmitter& emitter(ParticleKind kind, glm::vec3 at) {
        GameObject& o = world.object("Emitter");
        o.transform().setLocalPosition(at);
        auto& e = o.addComponent<ParticleEmitter>();
        e.kind = kind;
        return e;
    }

    TestWorld world;
    ParticleSystem system;
};

TEST_F(Particles, ABurstStartsAtTheEmitterAndDiesAtTheEndOfItsLife) {
    auto& dust = emitter(ParticleKind::Dust, {3, 0, 4});
    dust.burst(12);
    // A burst fills the pool at once, before any frame has run, so the positions below are still
    // the starting ones.
    ASSERT_EQ(system.particles().size(), 12u);
    for (const Particle& p : system.particles()) EXPECT_EQ(p.position, glm::vec3(3, 0, 4));
    world.runFor(0.3);
    EXPECT_EQ(system.particles().size(), 12u);
    EXPECT_NE(system.particles()[0].position, glm::vec3(3, 0, 4)) << "they move";
    const auto sprites = system.sprites();
    EXPECT_LT(sprites[0].color.a, particleLook(ParticleKind::Dust).startColor.a) << "and fade";
    // Together with the 0.3 seconds already run this exceeds the full lifetime, so rounding to
    // whole frames cannot leave a particle alive.
    world.runFor(particleLook(ParticleKind::Dust).lifetime);
    EXPECT_TRUE(system.particles().empty());
}

TEST_F(Particles, ARateEmitsByGameTimeNotByFrames) {
    auto& sparks = emitter(ParticleKind::Sparks, {0, 1, 0});
    sparks.rate = 20.0f;
    world.runFor(0.2, 1.0 / 30.0);
    const size_t at30 = system.particles().size();
    // 20 a second for 0.2 seconds is 4; the tolerance of 1 allows for a fraction still owed at the
    // last frame.
    EXPECT_NEAR(static_cast<double>(at30), 4.0, 1.0);
    world.engine.time().setTimeScale(0.0f);
    const glm::vec3 held = system.particles()[0].position;
    world.runFor(1.0);
    EXPECT_EQ(system.particles().size(), at30) << "a paused game emits nothing";
    EXPECT_EQ(system.particles()[0].position, held) << "and holds what flies";
}

TEST_F(Particles, ThePoolKeepsToItsBudgetAndABudgetOfNoneShowsNone) {
    system.setBudget(10);
    auto& splash = emitter(ParticleKind::Splash, {0, 0, 0});
    splash.burst(6);
    world.runFor(0.1);
    // 6 and 6 make 12 against a budget of 10, so two of the first burst leave. No frame follows,
    // so the new ones still have age 0.
    splash.burst(6);
    EXPECT_EQ(system.particles().size(), 10u);
    EXPECT_EQ(system.particles().back().age, 0.0f) << "the newest stay, the oldest make room";
    // Lowering the budget empties the pool immediately, without waiting for a frame.
    system.setBudget(0);
    EXPECT_TRUE(system.particles().empty());
    splash.burst(5);
    EXPECT_TRUE(system.particles().empty());
}

TEST_F(Particles, AnEmitterBurstsWhenShown) {
    GameObject& o = world.object("Landing");
    // Hidden before the emitter is added, so burstOnShow is set by the time the object is first
    // shown.
    o.setActive(false);
    auto& e = o.addComponent<ParticleEmitter>();
    e.burstOnShow = 8;
    EXPECT_TRUE(system.particles().empty());
    o.setActive(true);
    EXPECT_EQ(system.particles().size(), 8u);
}

} // namespace

// The soldier's feet as a player hears and sees them: a step sounds by what the ground under him is
// made of, a fall lands with a thud and dust when it is hard enough, and a sprint brings his breath
// until it ends.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "packages/character/character_effects.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

engine::Asset<engine::AudioClip> clip(const char* name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = 0.2;
    return c;
}

// Members initialise in the order they are declared, after the CourseFixture base. Keep body above
// feet, breath and effects, because their initialisers use it.
struct SoldierEffects : CourseFixture {
    engine::ParticleSystem particles;
    engine::GameObject& body = soldier({0.0f, 0.0f, -20.0f});
    engine::AudioSource& feet = body.addComponent<engine::AudioSource>();
    engine::AudioSource& breath = sound(thing("Breath", &body), 1.2, true);
    packages::CharacterEffects& effects = body.addComponent<packages::CharacterEffects>();

    // The component under test is already on the soldier when this body runs, so its sources and
    // clips are filled in before step(5) runs the first frames with them.
    SoldierEffects() {
        engine().setService<engine::ParticleSystem>(&particles);
        engine().addModule(particles);
        effects.feetSource = &feet;
        effects.breathSource = &breath;
        effects.grassStep = clip("Grass");
        effects.metalStep = clip("Metal");
        effects.hardStep = clip("Hard");
        effects.landSound = clip("Land");
        step(5);
    }
    // particles is a member, so it is destroyed before the CourseFixture base. The engine must let
    // go of both registrations here, or it would hold a pointer to a dead particle system during
    // the base's teardown.
    ~SoldierEffects() {
        engine().removeModule(particles);
        engine().setService<engine::ParticleSystem>(nullptr);
    }
    // A low slab at (x, z) whose renderer, on it or on a child, shows a material of `surface`.
    void pad(float x, engine::Surface surface, bool meshOnChild = false) {
        // Centred at y 0.05 with a height of 0.1, the slab has its top at 0.1, which is the height
        // the step test places the soldier at.
        engine::GameObject& slab = scene.staticBox("Pad", {x, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f});
        engine::GameObject& drawn = meshOnChild ? thing("Block", &slab) : slab;
        auto material = std::make_shared<engine::Material>();
        material->surface = surface;
        drawn.addComponent<engine::MeshRenderer>().setMaterial(material);
    }
    // Counts starts over the whole audio history, which these tests do not clear. A second check
    // that still expects 1 therefore proves that nothing new has sounded since the first.
    int played(const std::string& name) {
        int count = 0;
        for (const auto& e : audio.history()) count += e.kind == engine::AudioEvent::Kind::Started && e.clip == name;
        return count;
    }
};

struct Ground {
    // Also becomes the suffix of the generated test's name, so it may hold only letters and digits
    // and must differ from case to case.
    const char* name;
    engine::Surface surface;
    bool meshOnChild;
    const char* heard;
};

class SoldierStep : public ::testing::TestWithParam<Ground> {};

TEST_P(SoldierStep, AStepSoundsOfTheGroundUnderHim) {
    const Ground& g = GetParam();
    SoldierEffects c;
    c.pad(0.0f, g.surface, g.meshOnChild);
    c.place(c.body, {0.0f, 0.1f, 0.0f});
    c.step(10);
    // A step in the air makes no sound, so a soldier who is not standing on the pad would fail the
    // count below for the wrong reason. The assertion stops the test first.
    ASSERT_TRUE(c.player->character()->isGrounded());
    c.effects.FootStep();
    EXPECT_EQ(c.played(g.heard), 1) << g.name;
}

// Three clips answer for all the grounds: dirt and plain share the grass step, concrete and wood
// share the hard one. Metal is tried twice, the second time with the renderer on a child of the
// slab that is stood on.
INSTANTIATE_TEST_SUITE_P(Grounds, SoldierStep,
                         ::testing::Values(Ground{"Grass", engine::Surface::Grass, false, "Grass"},
                                           Ground{"Dirt", engine::Surface::Dirt, false, "Grass"},
                                           Ground{"Metal", engine::Surface::Metal, false, "Metal"},
                                           Ground{"MetalBlockOfATower", engine::Surface::Metal, true, "Metal"},
                                           Ground{"Concrete", engine::Surface::Concrete, false, "Hard"},
                                           Ground{"Wood", engine::Surface::Wood, false, "Hard"},
                                           Ground{"Plain", engine::Surface::Plain, false, "Grass"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoldierSteps, BareGroundAndTheAirSoundAsTheyShould) {
    SoldierEffects c;
    c.effects.FootStep();
    EXPECT_EQ(c.played("Grass"), 1) << "ground without a look sounds like grass";
    c.place(c.body, {0.0f, 4.0f, -20.0f});
    // One frame lets the character find itself off the ground and is too short for the fall from y
    // 4 to end.
    c.step();
    c.effects.FootStep();
    EXPECT_EQ(c.played("Grass"), 1) << "a step event in the air sounds nothing";
}

// One soldier takes both falls, the small one first, so that the zero counts are read before
// anything could have landed hard.
TEST(SoldierLanding, AHardFallThudsAndRaisesDustOnceAndASmallDropDoesNeither) {
    SoldierEffects c;
    c.place(c.body, {0.0f, 0.25f, -20.0f});
    c.step(40);
    EXPECT_EQ(c.played("Land"), 0);
    EXPECT_TRUE(c.particles.particles().empty());
    c.place(c.body, {0.0f, 2.5f, -20.0f});
    c.step(60);
    EXPECT_EQ(c.played("Land"), 1);
    // The loop below would pass on an empty list, so the list has to be shown to hold something
    // first.
    EXPECT_FALSE(c.particles.particles().empty());
    for (const auto& p : c.particles.particles()) EXPECT_EQ(p.kind, engine::ParticleKind::Dust);
    c.step(60);
    EXPECT_EQ(c.played("Land"), 1) << "standing on does not land again";
}

TEST(SoldierBreath, ASprintBreathesUntilItEndsAndAPauseHoldsTheBreath) {
    SoldierEffects c;
    c.stick(0.0f, 1.0f);
    c.step(3);
    // The stick is already pushed forward when the button is pressed, so the sprint has a
    // direction to go in.
    c.player->character()->SprintButton();
    c.step(3);
    ASSERT_TRUE(c.player->character()->isSprinting());
    EXPECT_TRUE(c.breath.isPlaying());
    // At time scale 0 the frames still run but game time stands still. Thirty of them give the
    // effect ample chance to drop the breath by mistake.
    c.engine().time().setTimeScale(0.0f);
    c.step(30);
    EXPECT_TRUE(c.breath.isPlaying()) << "held by the pause, not ended";
    c.engine().time().setTimeScale(1.0f);
    // Letting go of the stick is what ends the sprint here; the button is not pressed again.
    c.stick(0.0f, 0.0f);
    c.step(5);
    EXPECT_FALSE(c.player->character()->isSprinting());
    EXPECT_FALSE(c.breath.isPlaying());
    // A single start over the whole test shows that the breath was held through the pause, not
    // stopped and started anew.
    EXPECT_EQ(c.starts(c.breath), 1);
}

} // namespace
} // namespace game::testing

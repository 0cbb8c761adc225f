// Property clips over game time: scale and alpha move, a time scale of 0 holds them, play on every
// step keeps a clip going, and the scene fields.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/register_anim.h"
#include "engine/io/scene_reader.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Plays property clips on an object in a test world and compares scale, alpha and clip time with
// values worked out from the keys. Tests build a clip from pairs of time and value, wrap it as an
// asset, hand it to the Animation component and call play, then advance the world by a known time.
// Sampling is also checked directly, without a world, and the last test sets the component up from
// scene text instead.
AnimationClip makeClip(std::string name, ClipProperty property, std::vector<AnimationClip::Key> keys, bool loop = false) {
    AnimationClip c;
    c.name = std::move(name);
    c.property = property;
    c.keys = std::move(keys);
    c.loop = loop;
    return c;
}

// Each call makes a new shared asset and moves the clip into it, so two calls do not share one.
Asset<AnimationClip> asset(AnimationClip c) { return std::make_shared<AnimationClip>(std::move(c)); }

// The world owns the object and its component; the raw pointers are good only while the world
// lives.
class Animations : public ::testing::Test {
protected:
    Animations() {
        object = &world.object("Button");
        animation = &object->addComponent<Animation>();
        // A frame of zero length starts the component without using up any clip time.
        world.frame(0.0); // started
    }
    TestWorld world;
    GameObject* object = nullptr;
    Animation* animation = nullptr;
};

TEST_F(Animations, AScaleClipMovesTheScaleOverGameTimeAndStopsOnItsLastKey) {
    animation->clip = asset(makeClip("Pulse", ClipProperty::Scale, {{0.0, 1.0f}, {1.0, 2.0f}}));
    animation->play();
    // Play applies the first key at once, before a frame has run.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    world.runFor(0.5, 0.1);
    EXPECT_NEAR(object->transform().localScale().y, 1.5f, 1e-4f);
    // This brings the total to 1.5 seconds, past the last key at 1.0, so the clip ends and holds
    // 2. The checks read x, y and z in turn because the one value scales all three axes.
    world.runFor(1.0, 0.1);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(object->transform().localScale().z, 2.0f);
}

TEST_F(Animations, ATimeScaleOfZeroHoldsTheClip) {
    animation->clip = asset(makeClip("Fade", ClipProperty::Alpha, {{0.0, 0.0f}, {2.0, 1.0f}}));
    animation->play();
    world.runFor(1.0, 0.1);
    world.engine.time().setTimeScale(0.0f);
    // Five seconds would finish the two-second clip if it ran on unscaled time; instead it resumes
    // from 0.5 afterwards.
    world.runFor(5.0, 0.1);
    EXPECT_NEAR(animation->alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(animation->isPlaying());
    world.engine.time().setTimeScale(1.0f);
    world.runFor(1.0, 0.1);
    EXPECT_NEAR(animation->alpha(), 1.0f, 1e-4f);
}

TEST_F(Animations, AnUnscaledClipPlaysThroughAPause) {
    animation->clip = asset(makeClip("Pop", ClipProperty::Scale, {{0.0, 0.8f}, {0.2, 1.05f}, {0.3, 1.0f}}));
    animation->unscaledTime = true;
    world.engine.time().setTimeScale(0.0f);
    animation->play();
    // Half a second outlasts the last key at 0.3, so the scale has passed its 1.05 peak and
    // settled at 1.
    world.runFor(0.5, 0.05);
    EXPECT_FALSE(animation->isPlaying()) << "the pause dialog popped open while the game stood still";
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(Animations, PlayAskedForEveryStepKeepsTheClipGoing) {
    animation->clip = asset(makeClip("Blink", ClipProperty::Alpha, {{0.0, 1.0f}, {0.5, 0.0f}, {1.0, 1.0f}}, true));
    for (int i = 0; i < 5; ++i) {
        animation->play();
        world.frame(0.05);
    }
    // Five frames of 0.05 make 0.25; had each play restarted the clip, its time would be only
    // 0.05.
    EXPECT_NEAR(animation->time(), 0.25, 1e-6);
    EXPECT_NEAR(animation->alpha(), 0.5f, 1e-4f);
    world.runFor(1.0, 0.05);
    EXPECT_TRUE(animation->isPlaying()) << "a looping clip goes round";
    // The clock wraps with the loop: 0.25 + 1.0 reads as 0.25 again.
    EXPECT_NEAR(animation->time(), 0.25, 1e-6);
}

TEST_F(Animations, StopKeepsTheValueAndRewindGoesBackToTheFirstKey) {
    animation->clip = asset(makeClip("Pulse", ClipProperty::Scale, {{0.0, 1.0f}, {1.0, 3.0f}}));
    animation->play();
    world.runFor(0.5, 0.1);
    animation->stop();
    world.runFor(0.5, 0.1);
    // Halfway from 1 to 3 is 2; the half second after stop would have carried it to 3.
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-4f);
    animation->rewind();
    // Rewind writes the first key's value immediately, with no frame needed.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(Animations, ClipsArePlayedByNameAndAMissingOneIsAnError) {
    animation->clips = {asset(makeClip("Grow", ClipProperty::Scale, {{0.0, 1.0f}, {1.0, 2.0f}}))};
    animation->play("Grow");
    EXPECT_EQ(animation->current()->name, "Grow");
    LogCapture log;
    animation->play("Shrink");
    EXPECT_TRUE(log.contains("has no clip named \"Shrink\""));
    // Play without a name uses this field alone: Grow is still in the list, yet it is not taken as
    // a fallback.
    animation->clip = nullptr;
    animation->stop();
    animation->play();
    EXPECT_TRUE(log.contains("has no clip to play"));
    EXPECT_FALSE(animation->isPlaying());
}

TEST(SampleClip, BlendsLinearlyBetweenKeysAndHoldsTheEnds) {
    // The first key is at 0.5, so time 0 tests the hold before it and time 9 the hold after the
    // last.
    const AnimationClip c = makeClip("c", ClipProperty::Alpha, {{0.5, 0.0f}, {1.0, 1.0f}, {2.0, 0.0f}});
    struct Case {
        double at;
        float value;
    };
    for (Case k : {Case{0.0, 0.0f}, Case{0.75, 0.5f}, Case{1.0, 1.0f}, Case{1.5, 0.5f}, Case{9.0, 0.0f}})
        EXPECT_FLOAT_EQ(sampleClip(c, k.at), k.value) << "at " << k.at;
}

TEST(AnimationSceneTypes, TheClipFieldsComeFromTheSceneFile) {
    io::TypeRegistry registry;
    registerAnimTypes(registry);
    io::Catalogue catalogue;
    // The scene text refers to the clip by name, so the catalogue must hold it before the scene is
    // read.
    catalogue.add(makeClip("FadeIn", ClipProperty::Alpha, {{0.0, 0.0f}, {0.5, 1.0f}}));
    std::vector<std::string> errors;
    TestWorld world;
    // The callback captures by reference, so the registry, catalogue and errors must still be
    // alive when the scene loads.
    world.defineScene("Menu", [&](Scene& into) {
        io::readScene(R"({"objects": [{"name": "Fade", "components": [{"type": "Animator"}, {"type": "Animation", "fields":
            {"clip": "FadeIn", "clips": ["FadeIn"], "playAutomatically": true}}]}]})",
                      "menu.json", into, registry, catalogue, errors);
    });
    world.load("Menu");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* animation = world.scene().findByPath("Fade")->getComponent<Animation>();
    EXPECT_TRUE(animation->isPlaying()) << "played automatically when shown";
    world.runFor(0.25, 0.05);
    // Half of the 0.5 second fade has run, from 0 toward 1, without any call to play.
    EXPECT_NEAR(animation->alpha(), 0.5f, 1e-4f);
}

} // namespace

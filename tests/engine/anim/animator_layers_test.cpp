// Animator layers: a layer's clip replaces or blends over the base pose where its mask covers, a layer at
// rest lets the base through (and gives back what it had written), the higher layer wins, and the base
// state machine plays on undisturbed underneath.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Poses a small soldier with a walk on the base state machine and one or two layers above it, then
// reads the joints' pitch back. Rig builds the objects, hands the animator a controller from
// controllerWith and runs one frame, so the tests that use it start with the walk already posed.
// From there they fire a layer's trigger, let time run and compare the arm, head and leg with the
// angles the clips were built from. The clips use distinct angles on purpose, so a wrong angle
// tells which clip wrote it.
ClipTrack pitchTrack(std::string path, float from, float to, double length) {
    ClipTrack t;
    t.path = std::move(path);
    t.rotation = {{0.0, Transform::quatFromEuler({from, 0, 0})}, {length, Transform::quatFromEuler({to, 0, 0})}};
    return t;
}

// The legs swing from 0 to 60 degrees over the walk's second, the arm is held at 20; the head is not keyed.
std::shared_ptr<TransformClip> walkClip() {
    auto clip = std::make_shared<TransformClip>();
    clip->name = "Walk";
    clip->length = 1.0;
    clip->loop = true;
    // Only the leg moves. The arm's two keys are equal, so it reads 20 at whatever time a test
    // looks, and the unkeyed head shows what happens to an object the base never writes.
    clip->tracks = {pitchTrack("Hips/Leg", 0, 60, 1.0), pitchTrack("Hips/Spine/Arm", 20, 20, 1.0)};
    return clip;
}

// A wave keys the arm, the head and the leg, so that a mask has something to keep out.
std::shared_ptr<TransformClip> waveClip(std::string name, float arm) {
    auto clip = std::make_shared<TransformClip>();
    clip->name = std::move(name);
    clip->length = 1.0;
    clip->tracks = {pitchTrack("Hips/Spine/Arm", arm, arm, 1.0), pitchTrack("Hips/Spine/Head", 30, 30, 1.0),
                    pitchTrack("Hips/Leg", -40, -40, 1.0)};
    return clip;
}

// A layer resting in a state without a clip; its trigger plays the wave once, then it rests again.
AnimatorLayer waveLayer(std::string name, std::vector<std::string> mask, float weight, float fade, float arm = 80.0f) {
    // The layer's name does three jobs: it names the layer, the trigger that starts it and, with
    // "Wave" added, the state and its clip. Two layers in one controller therefore need different
    // names.
    AnimatorLayer layer;
    layer.name = name;
    layer.mask = std::move(mask);
    layer.weight = weight;
    // The transitions below refer to these states by position: 0 is the rest, whose null clip
    // leaves the layer nothing to pose, and 1 is the wave.
    layer.states = {{"Rest", nullptr, 1.0f, std::nullopt}, {name + "Wave", waveClip(name + "Wave", arm), 1.0f, std::nullopt}};
    // A source of -1 means any state. The way back from 1 to 0 has no condition, just an exit time
    // of 1.0, so it is taken when the wave's one second is up.
    layer.transitions = {{-1, 1, {{name, ConditionMode::Triggered, 0}}, std::nullopt, fade, false},
                         {1, 0, {}, 1.0f, fade, false}};
    return layer;
}

std::shared_ptr<AnimatorController> controllerWith(std::vector<AnimatorLayer> layers) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Layered";
    c->states = {{"Walk", walkClip(), 1.0f, 1.4f}};
    // Declares one trigger per layer under the layer's name, which setTrigger needs because a
    // controller's parameters are the only ones its animator accepts. It has to run before the
    // move below, which empties the vector.
    for (const auto& l : layers) c->parameters.push_back({l.name, ParameterKind::Trigger, 0.0f});
    c->layers = std::move(layers);
    return c;
}

struct Rig {
    explicit Rig(std::vector<AnimatorLayer> layers) {
        // Clip paths start below the object that carries the animator, so "Soldier" itself is not
        // part of them and the arm is "Hips/Spine/Arm". Renaming an object here means changing the
        // tracks as well.
        GameObject& root = world.object("Soldier");
        GameObject& hips = world.object("Hips", &root);
        GameObject& spine = world.object("Spine", &hips);
        arm = &world.object("Arm", &spine);
        head = &world.object("Head", &spine);
        leg = &world.object("Leg", &hips);
        animator = &root.addComponent<Animator>();
        animator->controller = controllerWith(std::move(layers));
        // The first frame comes after the controller is set, so the walk has posed the arm before
        // a test's first check.
        world.frame();
    }
    // The turn about x, in degrees, signed.
    static float pitch(const GameObject* o) {
        const glm::quat q = o->transform().localRotation();
        // A turn by a about x has x = sin(a/2) and w = cos(a/2), so doubling the arctangent gives
        // a back with its sign: -40 degrees has x = -0.342 and w = 0.940, hence -20, doubled -40.
        // It holds only for turns purely about x, which is what the clips use.
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    // Where the walk has the legs now.
    float walkLeg() const { return 60.0f * static_cast<float>(std::fmod(animator->stateTime(), 1.0)); }

    // The world holds the objects, and the pointers below borrow from it, so they are good only as
    // long as the rig lives.
    TestWorld world;
    Animator* animator;
    GameObject* arm;
    GameObject* head;
    GameObject* leg;
};

// A mask entry has to equal a whole name in the path: neither "Spin" against "Spine" nor "Spine"
// against "Spine2" counts. One matching entry is enough, and an empty mask covers everything, even
// the animator's own object with its empty path.
TEST(AnimatorLayers, AMaskNamesObjectsWhoseWholeSubtreeItCovers) {
    struct Case {
        std::vector<std::string> mask;
        const char* path;
        bool covered;
    } cases[] = {
        {{"Spine"}, "Hips/Spine", true},
        {{"Spine"}, "Hips/Spine/Chest/ArmL/ForearmL", true},
        {{"Spine"}, "Hips", false},
        {{"Spine"}, "Hips/LegL", false},
        {{"Spine"}, "", false},
        {{"Spine"}, "Hips/Spine2", false},
        {{"Spin"}, "Hips/Spine", false},
        {{"ArmL", "Head"}, "Hips/Spine/Chest/Head", true},
        {{"ArmL", "Head"}, "Hips/Spine/Chest/ArmR", false},
        {{}, "Hips/LegL", true},
        {{}, "", true},
    };
    for (const auto& c : cases) {
        AnimatorLayer layer;
        layer.mask = c.mask;
        EXPECT_EQ(layer.covers(c.path), c.covered) << ::testing::PrintToString(c.mask) << " over \"" << c.path << "\"";
    }
}

// The expected angles are the base pose plus the weight's share of the difference. At half weight
// the arm is 20 + 0.5 * (80 - 20) = 50, and the head, which the walk leaves at 0, is 0.5 * 30 =
// 15.
TEST(AnimatorLayers, ALayerReplacesOrBlendsThePoseBelowWhereItsMaskCovers) {
    struct Case {
        const char* what;
        std::vector<std::string> mask;
        float weight;
        float arm, head;
        bool legWalks; // else the layer holds the leg at -40
    } cases[] = {
        {"upper body at full weight", {"Spine"}, 1.0f, 80.0f, 30.0f, true},
        {"upper body at half weight", {"Spine"}, 0.5f, 50.0f, 15.0f, true},
        {"weight 0", {"Spine"}, 0.0f, 20.0f, 0.0f, true},
        {"the arm alone", {"Arm"}, 1.0f, 80.0f, 0.0f, true},
        {"the leg alone", {"Leg"}, 1.0f, 20.0f, 0.0f, false},
        {"no mask: everything", {}, 1.0f, 80.0f, 30.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig({waveLayer("Upper", c.mask, c.weight, 0.0f)});
        rig.animator->setTrigger("Upper");
        rig.world.runFor(0.3);
        // Checked at weight 0 too: a layer without influence still runs its states.
        EXPECT_EQ(rig.animator->currentStateOnLayer("Upper"), "UpperWave");
        EXPECT_NEAR(Rig::pitch(rig.arm), c.arm, 0.5f);
        EXPECT_NEAR(Rig::pitch(rig.head), c.head, 0.5f);
        // The walking leg moves on from frame to frame, so its expected angle is worked out from
        // the base's state time instead of being a constant.
        EXPECT_NEAR(Rig::pitch(rig.leg), c.legWalks ? rig.walkLeg() : -40.0f, 0.5f);
    }
}

TEST(AnimatorLayers, AtRestALayerLetsTheBaseThroughAndGivesBackWhatItWrote) {
    Rig rig({waveLayer("Upper", {"Spine"}, 1.0f, 0.0f)});
    EXPECT_NEAR(Rig::pitch(rig.arm), 20.0f, 0.5f);
    rig.animator->setTrigger("Upper");
    rig.world.runFor(0.5);
    EXPECT_NEAR(Rig::pitch(rig.head), 30.0f, 0.5f);
    // 1.1 s after the trigger the one-second wave is over, and with a fade of 0 the layer is back
    // at rest at once.
    rig.world.runFor(0.6);
    EXPECT_EQ(rig.animator->currentStateOnLayer("Upper"), "Rest");
    EXPECT_NEAR(Rig::pitch(rig.arm), 20.0f, 0.5f) << "the walk's arm again";
    EXPECT_NEAR(Rig::pitch(rig.head), 0.0f, 0.5f) << "the head the walk does not key is back where it was";
}

TEST(AnimatorLayers, ALayerLeavesAloneTheChannelsItDoesNotKey) {
    Rig rig({waveLayer("Upper", {"Spine"}, 1.0f, 0.0f)});
    rig.animator->setTrigger("Upper");
    // The wave has to be posing the head before the position and scale are written. The 0.3 s
    // after that would undo both if the layer wrote whole transforms instead of the rotation
    // alone.
    rig.world.frame();
    // Something else of the game moves the head; the wave keys only its turn.
    rig.head->transform().setLocalPosition({0.0f, 0.3f, 0.05f});
    rig.head->transform().setLocalScale(glm::vec3(1.2f));
    rig.world.runFor(0.3);
    EXPECT_NEAR(Rig::pitch(rig.head), 30.0f, 0.5f);
    EXPECT_EQ(rig.head->transform().localPosition(), glm::vec3(0.0f, 0.3f, 0.05f));
    EXPECT_EQ(rig.head->transform().localScale(), glm::vec3(1.2f));
}

TEST(AnimatorLayers, ACrossFadeIntoAndOutOfARestingStateBlendsWithThePoseBelow) {
    Rig rig({waveLayer("Upper", {"Spine"}, 1.0f, 0.4f)});
    rig.animator->setTrigger("Upper");
    // Halfway through the 0.4 s fade the arm should be near 50, midway between the walk's 20 and
    // the wave's 80. The wide bounds leave the exact shape of the fade open.
    rig.world.runFor(0.2);
    const float fadingIn = Rig::pitch(rig.arm);
    EXPECT_GT(fadingIn, 30.0f);
    EXPECT_LT(fadingIn, 70.0f);
    rig.world.runFor(0.4);
    EXPECT_NEAR(Rig::pitch(rig.arm), 80.0f, 0.5f);
    rig.world.runFor(0.6); // the wave ends at 1 s and fades out over 0.4 s
    const float fadingOut = Rig::pitch(rig.arm);
    EXPECT_GT(fadingOut, 30.0f);
    EXPECT_LT(fadingOut, 70.0f);
    // 1.6 s after the trigger, past the fade's end at 1.4 s, so the walk has the arm alone.
    rig.world.runFor(0.4);
    EXPECT_NEAR(Rig::pitch(rig.arm), 20.0f, 0.5f);
}

TEST(AnimatorLayers, TheHigherLayerWinsWhereBothCover) {
    // The order in the vector is the order of the layers, so "Hand" lies above "Upper". Its clip
    // keys the head and leg as well, but its mask lets only the arm through.
    Rig rig({waveLayer("Upper", {"Spine"}, 1.0f, 0.0f), waveLayer("Hand", {"Arm"}, 1.0f, 0.0f, -10.0f)});
    rig.animator->setTrigger("Upper");
    rig.animator->setTrigger("Hand");
    rig.world.runFor(0.3);
    EXPECT_NEAR(Rig::pitch(rig.arm), -10.0f, 0.5f);
    EXPECT_NEAR(Rig::pitch(rig.head), 30.0f, 0.5f) << "the lower layer still holds the head";
}

TEST(AnimatorLayers, TheBaseStateMachinePlaysOnUnderALayer) {
    Rig rig({waveLayer("Upper", {"Spine"}, 1.0f, 0.1f)});
    rig.world.runFor(0.2);
    const double walked = rig.animator->stateTime();
    rig.animator->setTrigger("Upper");
    rig.world.runFor(0.5);
    EXPECT_FALSE(rig.animator->isTriggerSet("Upper")) << "used up by the layer's transition";
    EXPECT_EQ(rig.animator->currentState(), "Walk");
    EXPECT_NEAR(rig.animator->stateTime(), walked + 0.5, 0.02) << "the legs' clip runs on";
    EXPECT_EQ(rig.animator->rootMotionSpeed(), 1.4f) << "root motion is the base's";
    EXPECT_TRUE(rig.animator->visited("UpperWave"));
    std::vector<std::pair<std::string, int>> entered;
    for (const auto& s : rig.animator->stateHistory()) entered.emplace_back(s.state, s.layer);
    // Layer 0 is the base and the controller's own layers count from 1. A layer's starting state
    // is recorded like any other, even a rest without a clip.
    EXPECT_THAT(entered, ::testing::ElementsAre(std::pair<std::string, int>("Walk", 0), std::pair<std::string, int>("Rest", 1),
                                                std::pair<std::string, int>("UpperWave", 1)));
    // An unknown layer name gives an empty string.
    EXPECT_EQ(rig.animator->currentStateOnLayer("Nope"), "");
}

} // namespace

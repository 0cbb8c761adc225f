// The animator's state machine: transitions on conditions and exit times, any-state transitions,
// triggers used up, cross-fades, events called through the sink, and a pause holding all of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;

namespace {

// Drives a four-state soldier through its parameters and checks the states entered, the pose and
// the events that come out. Rig registers the recording sink, builds Soldier/Body/Arm, gives the
// animator its controller and runs one frame, which leaves it in Idle. A test then sets parameters
// and runs frames, because a changed parameter takes effect only when the animator next updates.
// The arm's angle and the body's height tell which clip is posing, and the sink keeps the event
// calls in order.
struct RecordingSink : AnimationEventSink {
    std::vector<std::string> calls;
    void call(GameObject& object, const AnimationEvent& e) override {
        calls.push_back(object.name() + "." + e.handler + (e.argument ? "(" + *e.argument + ")" : ""));
    }
};

std::shared_ptr<TransformClip> swingClip(std::string name, float angle, bool loop = true) {
    auto clip = std::make_shared<TransformClip>();
    clip->name = std::move(name);
    clip->length = 1.0;
    clip->loop = loop;
    ClipTrack arm;
    arm.path = "Body/Arm";
    // The arm turns evenly from 0 to the given angle over the second, so a clip of 90 degrees has
    // it at 45 after half a second.
    arm.rotation = {{0.0, glm::quat(1, 0, 0, 0)}, {1.0, Transform::quatFromEuler({angle, 0, 0})}};
    ClipTrack body;
    body.path = "Body";
    // A single key holds for the whole clip. The height comes from the angle, 0.9 for 90 degrees,
    // so each of the controller's clips puts the body at its own height.
    body.position = {{0.0, glm::vec3(0, angle / 100.0f, 0)}};
    clip->tracks = {arm, body};
    return clip;
}

// Idle -> Walk on Speed > 0.1, Walk -> Idle on Speed < 0.1, any -> Jump on the Jump trigger,
// Jump -> Idle at its end; Swim from any state while "Swim_" holds.
std::shared_ptr<AnimatorController> soldierController(float fade) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Test";
    c->parameters = {{"Speed", ParameterKind::Float, 0.0f}, {"Jump", ParameterKind::Trigger, 0.0f}, {"Swim_", ParameterKind::Bool, 0.0f}};
    auto jump = swingClip("Jump", 40.0f, false);
    // One event lies on the very start and one in the middle, with and without an argument, so the
    // tests can tell entering the clip from playing through it.
    jump->events = {{0.0, "TakeOff", std::nullopt}, {0.5, "Air", std::string("high")}};
    // Transitions name states by their position in this list, so a new state belongs at the end,
    // or the numbers below must change. Jump plays at speed 2 and lasts 0.5 s instead of its
    // clip's 1 s. The last value is the root motion speed, which Idle and Jump do not have.
    c->states = {{"Idle", swingClip("Idle", 0.0f), 1.0f, std::nullopt},
                 {"Walk", swingClip("Walk", 90.0f), 1.0f, 1.5f},
                 {"Jump", jump, 2.0f, std::nullopt},
                 {"Swim", swingClip("Swim", 10.0f), 1.0f, 0.8f}};
    using M = ConditionMode;
    // A source of -1 stands for any state. Jump to Idle has no condition and waits only for exit
    // time 1.0, the end of the clip.
    c->transitions = {
        {-1, 3, {{"Swim_", M::IsTrue, 0}}, std::nullopt, fade, false},
        {-1, 2, {{"Jump", M::Triggered, 0}}, std::nullopt, fade, false},
        {0, 1, {{"Speed", M::Greater, 0.1f}}, std::nullopt, fade, false},
        {1, 0, {{"Speed", M::Less, 0.1f}}, std::nullopt, fade, false},
        {2, 0, {}, 1.0f, fade, false},
        {3, 0, {{"Swim_", M::IsFalse, 0}}, std::nullopt, fade, false},
    };
    return c;
}

struct Rig {
    explicit Rig(float fade = 0.0f) {
        // The animator's events reach the test through this service, so it is in place before the
        // first frame.
        world.engine.setService<AnimationEventSink>(&sink);
        GameObject& root = world.object("Soldier");
        GameObject& body = world.object("Body", &root);
        arm = &world.object("Arm", &body);
        this->body = &body;
        animator = &root.addComponent<Animator>();
        animator->controller = soldierController(fade);
        world.frame();
    }
    // The names of the states in the order they were entered, the starting one included.
    std::vector<std::string> states() const {
        std::vector<std::string> out;
        for (const auto& s : animator->stateHistory()) out.push_back(s.state);
        return out;
    }
    // The size of the turn without its axis, which is enough because the test clips swing the arm
    // one way from 0.
    float armAngle() const { return glm::degrees(glm::angle(arm->transform().localRotation())); }

    TestWorld world;
    RecordingSink sink;
    Animator* animator;
    GameObject* body;
    GameObject* arm;
};

TEST(AnimatorStates, ConditionsMoveBetweenStatesAndTheHistoryKeepsThem) {
    Rig rig;
    EXPECT_EQ(rig.animator->currentState(), "Idle");
    rig.animator->setFloat("Speed", 1.0f);
    rig.world.frame();
    EXPECT_EQ(rig.animator->currentState(), "Walk");
    EXPECT_EQ(rig.animator->rootMotionSpeed(), 1.5f);
    rig.animator->setFloat("Speed", 0.0f);
    rig.world.frame();
    EXPECT_THAT(rig.states(), ElementsAre("Idle", "Walk", "Idle"));
    // Idle sets no root motion speed, and that is reported as no value, not as 0 or as the walk's
    // last 1.5.
    EXPECT_EQ(rig.animator->rootMotionSpeed(), std::nullopt);
}

TEST(AnimatorStates, ATriggerIsUsedUpByItsTransitionAndExitTimeLeavesTheJump) {
    Rig rig;
    rig.animator->setTrigger("Jump");
    rig.world.frame();
    EXPECT_EQ(rig.animator->currentState(), "Jump");
    EXPECT_FALSE(rig.animator->isTriggerSet("Jump")) << "one jump per trigger";
    // Still short of the 0.5 s the jump lasts; the 0.2 s below carry it past the end.
    rig.world.runFor(0.4);
    EXPECT_EQ(rig.animator->currentState(), "Jump") << "the jump plays at speed 2 for 0.5 s";
    rig.world.runFor(0.2);
    EXPECT_EQ(rig.animator->currentState(), "Idle");
    EXPECT_THAT(rig.states(), ElementsAre("Idle", "Jump", "Idle"));
}

TEST(AnimatorStates, AnyStateTransitionsWinAndDoNotReenterTheirOwnState) {
    Rig rig;
    rig.animator->setFloat("Speed", 1.0f);
    rig.world.frame();
    rig.animator->setBool("Swim_", true);
    // The condition holds in all five frames and the any-state transition also applies in Swim, so
    // a re-entry would show up as further "Swim" entries. Speed stays at 1 meanwhile, but only
    // Idle has a transition to Walk.
    rig.world.frames(5);
    EXPECT_THAT(rig.states(), ElementsAre("Idle", "Walk", "Swim")) << "Swim_ holding does not restart the swim";
    EXPECT_EQ(rig.animator->rootMotionSpeed(), 0.8f);
}

TEST(AnimatorStates, EventsGoToTheSinkOncePerPassWithTheirArgument) {
    Rig rig;
    rig.animator->setTrigger("Jump");
    rig.world.frame();
    // At speed 2 this frame carries the clip a full second, over the event at 0.5 and on to its
    // end. TakeOff belongs to the frame before and must not come again.
    rig.world.frame(0.5); // one long frame jumps past the middle of the clip
    EXPECT_THAT(rig.sink.calls, ElementsAre("Soldier.TakeOff", "Soldier.Air(high)"));
}

TEST(AnimatorStates, AnAnimatorThatOnlyPosesCallsNoEvents) {
    Rig rig;
    rig.animator->callsEvents = false;
    rig.animator->setTrigger("Jump");
    rig.world.frame();
    rig.world.frame(0.5);
    EXPECT_TRUE(rig.sink.calls.empty());
    EXPECT_TRUE(rig.animator->visited("Jump")) << "it still plays the states";
}

TEST(AnimatorStates, TheClipPosesTheObjectsByPath) {
    Rig rig;
    rig.animator->setFloat("Speed", 1.0f);
    rig.world.frame();
    rig.world.runFor(0.5);
    // Half of the 90-degree swing; the 2 degrees of slack allow for where the frames fall.
    EXPECT_NEAR(rig.armAngle(), 45.0f, 2.0f);
    EXPECT_NEAR(rig.body->transform().localPosition().y, 0.9f, 1e-4f);
}

TEST(AnimatorStates, ACrossFadeBlendsFromTheOldPoseToTheNew) {
    Rig rig(0.4f);
    rig.animator->setFloat("Speed", 1.0f);
    // Speed is set first because Walk goes back to Idle while Speed is below 0.1, so playing the
    // state alone would not keep the soldier there.
    rig.animator->play("Walk");
    rig.world.runFor(0.5);
    const float walking = rig.armAngle();
    rig.animator->setBool("Swim_", true);
    rig.world.frame();
    EXPECT_TRUE(rig.animator->inTransition());
    rig.world.runFor(0.2);
    const float halfway = rig.armAngle();
    // After 0.2 s the swim's own arm has turned only about 2 degrees, so anything above 5 has to
    // come from the walk.
    EXPECT_GT(halfway, 5.0f) << "still partly the walk";
    // The walk turns 18 degrees in 0.2 s, so the bound fits whether the old clip runs on or stands
    // still during the fade.
    EXPECT_LT(halfway, walking + 20.0f);
    rig.world.runFor(0.3);
    EXPECT_FALSE(rig.animator->inTransition());
    EXPECT_LT(rig.armAngle(), 10.0f) << "the swim alone";
}

TEST(AnimatorStates, APauseHoldsClipsFadesTransitionsAndEvents) {
    Rig rig(0.4f);
    rig.animator->setFloat("Speed", 1.0f);
    rig.animator->play("Walk");
    rig.world.runFor(0.3);
    const float angle = rig.armAngle();
    const double time = rig.animator->stateTime();
    rig.world.engine.time().setTimeScale(0.0f);
    // Set during the pause, the trigger has to wait: it starts nothing for two seconds of frames,
    // yet is still there for the first frame after the pause.
    rig.animator->setTrigger("Jump");
    rig.world.runFor(2.0);
    EXPECT_EQ(rig.animator->currentState(), "Walk") << "no transition while paused";
    EXPECT_EQ(rig.animator->stateTime(), time);
    EXPECT_FLOAT_EQ(rig.armAngle(), angle);
    EXPECT_TRUE(rig.sink.calls.empty());
    rig.world.engine.time().setTimeScale(1.0f);
    rig.world.frame();
    EXPECT_EQ(rig.animator->currentState(), "Jump");
    // Entering the jump calls its event at 0 straight away, while the fade from the walk has only
    // begun.
    EXPECT_THAT(rig.sink.calls, ElementsAre("Soldier.TakeOff"));
}

TEST(AnimatorStates, PlayingAnUnknownStateSaysSoAndKeepsTheCurrentOne) {
    engine::testing::QuietLog quiet;
    Rig rig;
    rig.animator->play("Fly");
    EXPECT_EQ(rig.animator->currentState(), "Idle");
}

} // namespace

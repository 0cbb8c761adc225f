// Routines wait in scaled game time and belong to the behaviour that started them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;

namespace {

// Runs coroutines on behaviours in a test world whose frames are stepped by hand, and reads the
// notes they leave to see when each step ran. Starting a routine runs it up to its first wait; the
// later steps come as the world's frames pass. Between steps the cases pause time, hide objects,
// disable a behaviour or change the scene, and the engine's routine count shows when none is left.
struct Waiter : Behaviour {
    std::vector<std::string> notes;
    Routine waitThenNote(double seconds, std::string what) {
        notes.push_back("began " + what);
        co_await wait(seconds);
        notes.push_back(what + " at " + std::to_string(engine().frameCount()));
    }
    Routine twoSteps() {
        co_await wait(1.0);
        notes.push_back("first");
        co_await wait(1.0);
        notes.push_back("second");
    }
};

struct RoutineTest : ::testing::Test {
    // The order of these members matters: each of the later two is made from the one before it.
    TestWorld world;
    GameObject& object = world.object("Owner");
    Waiter& waiter = object.addComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesWhenTheGameTimeHasPassed) {
    world.frame();
    waiter.startRoutine(waiter.waitThenNote(1.0, "done"));
    EXPECT_THAT(waiter.notes, ElementsAre("began done"));
    // The routine began on frame 1 and waits 60 frames: 59 more reach frame 60 with it still
    // waiting, and the next one, 61, resumes it.
    world.frames(59);
    EXPECT_EQ(waiter.notes.size(), 1u);
    world.frame();
    EXPECT_THAT(waiter.notes, ElementsAre("began done", "done at 61"));
    EXPECT_EQ(world.engine.routines().size(), 0u);
}

TEST_F(RoutineTest, WaitOfZeroAndNextFrameResumeOnTheNextFrameEvenWhenPaused) {
    world.frame();
    // With game time standing still, only the passing of a frame can end the wait of zero.
    world.engine.time().setTimeScale(0.0f);
    waiter.startRoutine(waiter.waitThenNote(0.0, "zero"));
    world.frame();
    EXPECT_THAT(waiter.notes, ElementsAre("began zero", "zero at 2"));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAWaitAndResumingContinuesTheRest) {
    world.frame();
    waiter.startRoutine(waiter.waitThenNote(0.5, "sound"));
    world.runFor(0.1);
    world.engine.time().setTimeScale(0.0f);
    world.runFor(10.0);
    EXPECT_EQ(waiter.notes.size(), 1u) << "held by the pause";
    world.engine.time().setTimeScale(1.0f);
    // 0.1 s of the wait passed before the pause, which leaves 0.4 s. This stops one frame short of
    // that, so the single frame after it must be the one that resumes.
    world.runFor(0.4 - TestWorld::kFrame);
    EXPECT_EQ(waiter.notes.size(), 1u);
    world.frame();
    EXPECT_EQ(waiter.notes.size(), 2u) << "heard 0.4 s after the resume";
}

TEST_F(RoutineTest, HidingTheOwnersObjectDropsItsRoutinesForGood) {
    auto& child = world.object("Child", &object);
    auto& childWaiter = child.addComponent<Waiter>();
    world.frame();
    waiter.startRoutine(waiter.twoSteps());
    childWaiter.startRoutine(childWaiter.twoSteps());
    world.runFor(1.0);
    EXPECT_THAT(waiter.notes, ElementsAre("first"));
    // Hidden and shown again with no frame between: a check made only on later frames would find
    // the object active and let "second" be written.
    object.setActive(false);
    object.setActive(true);
    world.runFor(3.0);
    EXPECT_THAT(waiter.notes, ElementsAre("first"));
    EXPECT_THAT(childWaiter.notes, ElementsAre("first")) << "a child's routines go with its parent";
    EXPECT_EQ(world.engine.routines().size(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    world.frame();
    waiter.startRoutine(waiter.twoSteps());
    waiter.setEnabled(false);
    world.runFor(2.0);
    EXPECT_THAT(waiter.notes, ElementsAre("first", "second"));
}

TEST_F(RoutineTest, ASceneChangeDropsTheRoutines) {
    world.defineScene("Other", [](Scene&) {});
    world.frame();
    waiter.startRoutine(waiter.twoSteps());
    world.engine.scenes().load("Other");
    world.runFor(3.0);
    EXPECT_EQ(world.engine.routines().size(), 0u);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectWritesAnErrorAndRunsNothing) {
    LogCapture log;
    Log::setStderrEnabled(false);
    object.setActive(false);
    // The coroutine's body must not start when it is called, only when it is accepted: otherwise
    // "began never" would be noted before the start could be refused.
    waiter.startRoutine(waiter.waitThenNote(0.0, "never"));
    Log::setStderrEnabled(true);
    EXPECT_TRUE(waiter.notes.empty());
    EXPECT_TRUE(log.contains("hidden object \"Owner\""));
}

struct SelfHider : Behaviour {
    int after = 0;
    Routine hideSelf() {
        co_await wait(0.1);
        gameObject().setActive(false);
        ++after; // the current step still runs to its end
        co_await wait(0.1);
        ++after;
    }
};

TEST(Routine, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    TestWorld world;
    auto& hider = world.object("Hider").addComponent<SelfHider>();
    world.frame();
    hider.startRoutine(hider.hideSelf());
    // Long enough for both waits of 0.1 s, so a count of 1 means that the second wait was never
    // resumed.
    world.runFor(1.0);
    EXPECT_EQ(hider.after, 1);
    EXPECT_EQ(world.engine.routines().size(), 0u);
}

} // namespace

// The order of lifecycle callbacks over a few frames, recorded as one list per scenario.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Calls = std::vector<std::string>;

struct Recorder : Behaviour {
    explicit Recorder(Calls& c) : calls(&c) {}
    Calls* calls;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;

    void note(const char* what) { calls->push_back(gameObject().name() + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override {
        note("lateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

Recorder& record(GameObject& o, Calls& calls) {
    return o.addComponent<Recorder>(calls);
}

// One fixed step per frame keeps the tables short.
constexpr double kStep = 0.02;

TEST(Lifecycle, SceneLoadThenFramesInOrder) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    world.defineScene("Level", [&](Scene& s) {
        auto& a = s.createObject("A");
        record(a, calls);
        record(s.createObject("B", &a), calls);
        auto& hidden = s.createObject("Hidden");
        hidden.setActive(false);
        record(hidden, calls);
    });
    world.engine.scenes().load("Level");
    EXPECT_THAT(calls, IsEmpty()) << "a load happens at the start of the next frame";

    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("A.awake", "A.onEnable", "B.awake", "B.onEnable", //
                                   "A.start", "B.start",                              //
                                   "A.fixedUpdate", "B.fixedUpdate",                  //
                                   "A.update", "B.update",                            //
                                   "A.lateUpdate", "B.lateUpdate"));
    calls.clear();
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"));
}

TEST(Lifecycle, ShownDuringUpdateStartsBeforeItsLateUpdateAndHiddenStopsAtOnce) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    auto& toggler = world.object("Toggler");
    auto& shown = world.object("Shown");
    shown.setActive(false);
    auto& hidden = world.object("Hidden");
    record(shown, calls);
    record(hidden, calls);
    auto& t = record(toggler, calls);
    world.frame(kStep);
    calls.clear();

    t.onUpdate = [&](Recorder&) {
        shown.setActive(true);
        hidden.setActive(false);
    };
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Hidden.fixedUpdate", "Toggler.fixedUpdate", //
                                   "Hidden.update",                             // before the toggler in scene order
                                   "Toggler.update", "Shown.awake", "Shown.onEnable", "Hidden.onDisable",
                                   "Shown.start", // pending starts run before late updates
                                   "Shown.lateUpdate", "Toggler.lateUpdate"));
}

TEST(Lifecycle, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    auto& o = world.object("O");
    o.setActive(false);
    auto& r = record(o, calls);
    r.setEnabled(false);
    o.setActive(true);
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("O.awake"));

    calls.clear();
    r.setEnabled(true);
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("O.onEnable", "O.start", "O.fixedUpdate", "O.update", "O.lateUpdate"));
}

TEST(Lifecycle, AwakeAndStartRunOncePerBehaviour) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    auto& o = world.object("O");
    record(o, calls);
    world.frame(kStep);
    o.setActive(false);
    o.setActive(true);
    world.frame(kStep);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "O.awake"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "O.start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "O.onEnable"), 2);
}

TEST(Lifecycle, SceneLoadDisablesAndDestroysTheOldSceneFirst) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    world.defineScene("One", [&](Scene& s) { record(s.createObject("Old"), calls); });
    world.defineScene("Two", [&](Scene& s) { record(s.createObject("New"), calls); });
    world.load("One");
    world.frame(kStep);
    calls.clear();

    world.engine.scenes().load("Two");
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Old.onDisable", "Old.onDestroy", "New.awake", "New.onEnable", "New.start",
                                   "New.fixedUpdate", "New.update", "New.lateUpdate"));
    EXPECT_EQ(world.engine.scenes().activeSceneName(), "Two");
}

TEST(Lifecycle, DestroyAppliesAtTheEndOfTheFrameAndReferencesGoMissing) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    record(child, calls);
    Ref<GameObject> ref(&child);
    Ref<Recorder> componentRef(child.getComponent<Recorder>());
    world.frame(kStep);
    calls.clear();

    auto& killer = world.object("Killer");
    record(killer, calls).onUpdate = [&](Recorder&) { parent.destroy(); };
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Killer.awake", "Killer.onEnable", "Killer.start", "Child.fixedUpdate",
                                   "Killer.fixedUpdate", "Child.update", "Killer.update", "Child.lateUpdate",
                                   "Killer.lateUpdate", "Child.onDisable", "Child.onDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(world.scene().findActiveObject("Parent"), nullptr);
}

// Many destroys in one frame leave the lists together at its end: every destroyed one hears onDestroy
// once (a child named after its parent too), one shown that frame never starts, and the others keep
// their order among roots, children and callbacks.
TEST(Lifecycle, DestroysOfOneFrameLeaveTheRestInOrder) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    auto& keptRoot = world.object("KeptRoot");
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    auto& gone = world.object("Gone", &keptRoot);
    auto& keptChild = world.object("KeptChild", &keptRoot);
    auto& last = world.object("Last");
    for (GameObject* o : {&keptRoot, &parent, &child, &gone, &keptChild, &last}) record(*o, calls);
    world.frame(kStep);
    calls.clear();

    auto& late = world.object("Late");
    auto& killer = record(late, calls);
    killer.onUpdate = [&](Recorder&) {
        parent.destroy();
        child.destroy();
        gone.destroy();
    };
    // Shown after the last pending starts of the frame and destroyed at its end: it never starts.
    killer.onLateUpdate = [&](Recorder& self) {
        auto& unborn = world.object("Unborn");
        record(unborn, calls);
        unborn.destroy();
        self.onUpdate = nullptr;
        self.onLateUpdate = nullptr;
    };
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Late.awake", "Late.onEnable", "Late.start", "KeptRoot.fixedUpdate",
                                   "Parent.fixedUpdate", "Child.fixedUpdate", "Gone.fixedUpdate",
                                   "KeptChild.fixedUpdate", "Last.fixedUpdate", "Late.fixedUpdate", "KeptRoot.update",
                                   "Parent.update", "Child.update", "Gone.update", "KeptChild.update", "Last.update",
                                   "Late.update", "KeptRoot.lateUpdate", "Parent.lateUpdate", "Child.lateUpdate",
                                   "Gone.lateUpdate", "KeptChild.lateUpdate", "Last.lateUpdate", "Late.lateUpdate",
                                   "Unborn.awake", "Unborn.onEnable", "Parent.onDisable", "Child.onDisable",
                                   "Parent.onDestroy", "Child.onDestroy", "Gone.onDisable", "Gone.onDestroy",
                                   "Unborn.onDisable", "Unborn.onDestroy"));
    calls.clear();

    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("KeptRoot.fixedUpdate", "KeptChild.fixedUpdate", "Last.fixedUpdate",
                                   "Late.fixedUpdate", "KeptRoot.update", "KeptChild.update", "Last.update",
                                   "Late.update", "KeptRoot.lateUpdate", "KeptChild.lateUpdate", "Last.lateUpdate",
                                   "Late.lateUpdate"));
    ASSERT_EQ(world.scene().roots().size(), 3u);
    EXPECT_EQ(world.scene().roots()[0]->name(), "KeptRoot");
    EXPECT_EQ(world.scene().roots()[1]->name(), "Last");
    EXPECT_EQ(world.scene().roots()[2]->name(), "Late");
    ASSERT_EQ(keptRoot.childCount(), 1u);
    EXPECT_EQ(keptRoot.child(0), &keptChild);
}

// A callback of the old scene that makes objects while the scene goes: they go with it, and nothing
// of them starts in the new scene.
TEST(Lifecycle, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    struct Spawner : Behaviour {
        Calls* calls = nullptr;
        void onDisable() override {
            auto& child = gameObject().scene().createObject("Spawned", &gameObject());
            child.addComponent<Recorder>(*calls);
            gameObject().scene().createObject("SpawnedRoot").addComponent<Recorder>(*calls);
        }
    };
    world.defineScene("Old", [&](Scene& s) { s.createObject("Spawner").addComponent<Spawner>().calls = &calls; });
    world.defineScene("New", [](Scene&) {});
    world.load("Old");
    world.frame(kStep);
    world.load("New");
    EXPECT_THAT(calls, ElementsAre("Spawned.awake", "Spawned.onEnable", "SpawnedRoot.awake", "SpawnedRoot.onEnable",
                                   "Spawned.onDisable", "Spawned.onDestroy", "SpawnedRoot.onDisable",
                                   "SpawnedRoot.onDestroy"));
    calls.clear();
    world.frame(kStep);
    EXPECT_THAT(calls, IsEmpty());
}

// The same during play: a child made by its parent's onDisable while the parent is destroyed is
// disabled before it is destroyed, as every other object is.
TEST(Lifecycle, AChildMadeWhileItsParentIsDestroyedIsDisabledFirst) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    struct Spawner : Behaviour {
        Calls* calls = nullptr;
        void onDisable() override {
            gameObject().scene().createObject("Spawned", &gameObject()).addComponent<Recorder>(*calls);
        }
    };
    auto& spawner = world.object("Spawner");
    spawner.addComponent<Spawner>().calls = &calls;
    world.frame(kStep);
    spawner.destroy();
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Spawned.awake", "Spawned.onEnable", "Spawned.onDisable", "Spawned.onDestroy"));
    EXPECT_EQ(world.scene().findActiveObject("Spawned"), nullptr);
}

TEST(Lifecycle, KeptObjectsSurviveLoadsAndStillUpdate) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    world.defineScene("One", [&](Scene& s) { record(s.createObject("Keeper"), calls); });
    world.defineScene("Two", [](Scene&) {});
    world.load("One");
    world.scene().findActiveObject("Keeper")->dontDestroyOnLoad();
    world.frame(kStep);
    world.engine.scenes().load("Two");
    world.frame(kStep);
    calls.clear();
    world.frame(kStep);
    EXPECT_THAT(calls, ElementsAre("Keeper.fixedUpdate", "Keeper.update", "Keeper.lateUpdate"));
    EXPECT_NE(world.engine.findActiveObject("Keeper"), nullptr);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    Calls calls; // outlives the world, whose teardown still records
    TestWorld world;
    record(world.object("O"), calls);
    auto fixedSteps = [&] { return std::count(calls.begin(), calls.end(), "O.fixedUpdate"); };

    world.frames(60); // one second at 60 fps holds 50 steps of 0.02 s
    EXPECT_EQ(fixedSteps(), 50);

    calls.clear();
    world.engine.time().setTimeScale(0.0f);
    world.frames(30);
    EXPECT_EQ(fixedSteps(), 0) << "a time scale of 0 runs no fixed step";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "O.update"), 30) << "frames still run";

    calls.clear();
    world.engine.time().setTimeScale(1.0f);
    world.frame(5.0);
    EXPECT_EQ(fixedSteps(), 16) << "one frame counts at most a third of a second";
}

} // namespace

// Trigger events as a level sees them: a body crossing a volume, two overlapping volumes, and objects
// hidden or destroyed while inside one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::EventLog;
using engine::testing::PhysicsScene;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// Moves its object by a fixed offset in each fixedUpdate, as game code carrying a kinematic body does.
struct Mover : Behaviour {
    explicit Mover(glm::vec3 perStep) : offset(perStep) {}
    void fixedUpdate() override { transform().setPosition(transform().position() + offset); }
    glm::vec3 offset;
};

struct Row {
    int step;
    Lines events;
};

// Runs `steps` steps and returns the events of each step that had any.
std::vector<Row> run(PhysicsScene& scene, Lines& log, int steps) {
    std::vector<Row> rows;
    for (int i = 1; i <= steps; ++i) {
        log.clear();
        scene.step();
        if (!log.empty()) rows.push_back({i, log});
    }
    return rows;
}

MATCHER_P(SameRows, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i].step != expected[i].step || arg[i].events != expected[i].events) return false;
    return true;
}

std::string print(const std::vector<Row>& rows) {
    std::string out;
    for (const auto& r : rows) {
        out += "step " + std::to_string(r.step) + ":";
        for (const auto& e : r.events) out += " " + e;
        out += "\n";
    }
    return out;
}

// The ball (radius 0.5) crosses a unit cube volume at the origin, 0.25 per step from x = -2.1: it
// overlaps while |x| < 1, from step 5 (x = -0.85) to step 12 (x = 0.9).
const std::vector<Row> kCrossing = {
    {5, {"Zone.enter(Ball)", "Ball.enter(Zone)"}},
    {6, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {7, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {8, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {9, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {10, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {11, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {12, {"Zone.stay(Ball)", "Ball.stay(Zone)"}},
    {13, {"Zone.exit(Ball)", "Ball.exit(Zone)"}},
};

TEST(TriggerEvents, KinematicBodyMovedByCodeCrossesAVolumeOneRowPerStep) {
    Lines log;
    PhysicsScene scene;
    scene.triggerBox("Zone", {0, 0, 0}, {1, 1, 1}).addComponent<EventLog>(log);
    GameObject& ball = scene.ball("Ball", {-2.1f, 0, 0}, 0.5f, true);
    ball.addComponent<EventLog>(log);
    ball.addComponent<Mover>(glm::vec3(0.25f, 0, 0));
    auto rows = run(scene, log, 16);
    EXPECT_THAT(rows, SameRows(kCrossing)) << print(rows);
}

TEST(TriggerEvents, DynamicBodyCrossesAVolumeOnTheSameStepsAsWhereItEndsEachStep) {
    Lines log;
    PhysicsScene scene;
    scene.triggerBox("Zone", {0, 0, 0}, {1, 1, 1}).addComponent<EventLog>(log);
    GameObject& ball = scene.ball("Ball", {-2.1f, 0, 0});
    ball.addComponent<EventLog>(log);
    auto* body = ball.getComponent<RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({12.5f, 0, 0}); // 0.25 per step
    auto rows = run(scene, log, 16);
    EXPECT_THAT(rows, SameRows(kCrossing)) << print(rows);
}

TEST(TriggerEvents, TwoOverlappingVolumesEntersThenStaysThenExitsInCreationOrder) {
    Lines log;
    PhysicsScene scene;
    // A covers x in [-1, 0.5], B covers [0, 1.5]; the ball (radius 0.25) moves 0.5 per step from -2.
    scene.triggerBox("ZoneA", {-0.25f, 0, 0}, {1.5f, 1, 1}).addComponent<EventLog>(log);
    scene.triggerBox("ZoneB", {0.75f, 0, 0}, {1.5f, 1, 1}).addComponent<EventLog>(log);
    GameObject& ball = scene.ball("Ball", {-2.0f, 0, 0}, 0.25f, true);
    ball.addComponent<EventLog>(log);
    ball.addComponent<Mover>(glm::vec3(0.5f, 0, 0));
    const std::vector<Row> expected = {
        {2, {"ZoneA.enter(Ball)", "Ball.enter(ZoneA)"}},
        {3, {"ZoneA.stay(Ball)", "Ball.stay(ZoneA)"}},
        {4, {"ZoneB.enter(Ball)", "Ball.enter(ZoneB)", "ZoneA.stay(Ball)", "Ball.stay(ZoneA)"}},
        {5, {"ZoneA.stay(Ball)", "Ball.stay(ZoneA)", "ZoneB.stay(Ball)", "Ball.stay(ZoneB)"}},
        // Leaving A while still in B: B's stay comes before A's exit.
        {6, {"ZoneB.stay(Ball)", "Ball.stay(ZoneB)", "ZoneA.exit(Ball)", "Ball.exit(ZoneA)"}},
        {7, {"ZoneB.stay(Ball)", "Ball.stay(ZoneB)"}},
        {8, {"ZoneB.exit(Ball)", "Ball.exit(ZoneB)"}},
    };
    auto rows = run(scene, log, 10);
    EXPECT_THAT(rows, SameRows(expected)) << print(rows);
}

TEST(TriggerEvents, StaticSolidsAndVolumesNeverPairWithEachOther) {
    Lines log;
    PhysicsScene scene;
    scene.triggerBox("Zone", {0, 0, 0}, {2, 2, 2}).addComponent<EventLog>(log);
    scene.triggerBox("OtherZone", {0.5f, 0, 0}, {2, 2, 2}).addComponent<EventLog>(log);
    scene.staticBox("Wall", {0, 0, 0}, {1, 1, 1}).addComponent<EventLog>(log);
    scene.steps(3);
    EXPECT_THAT(log, IsEmpty());
}

// What each side hears at the step after an object inside the volume is hidden, shown or destroyed.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject& zone, GameObject& ball)> act;
    Lines expected;
};

class LeavingInsideAVolume : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingInsideAVolume, EndsThePairForWhatStaysBehind) {
    Lines log;
    PhysicsScene scene;
    GameObject& zone = scene.triggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone.addComponent<EventLog>(log);
    GameObject& ball = scene.ball("Ball", {0, 0, 0}, 0.5f, true);
    ball.addComponent<EventLog>(log);
    scene.steps(2);
    log.clear();
    GetParam().act(zone, ball);
    scene.world.frame(0.0); // a frame without a step: destroys are applied at its end
    scene.step();
    EXPECT_THAT(log, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInsideAVolume,
    ::testing::Values(
        // The hidden ball hears nothing (its behaviours are off); the zone learns the ball is gone.
        LeaveCase{"BallHidden", [](GameObject&, GameObject& ball) { ball.setActive(false); }, {"Zone.exit(Ball)"}},
        LeaveCase{"ZoneHidden", [](GameObject& zone, GameObject&) { zone.setActive(false); }, {"Ball.exit(Zone)"}},
        // `other` is still readable during the exit of a destroyed object.
        LeaveCase{"BallDestroyed", [](GameObject&, GameObject& ball) { ball.destroy(); }, {"Zone.exit(Ball)"}},
        LeaveCase{"ColliderDisabled",
                  [](GameObject&, GameObject& ball) { ball.getComponent<SphereCollider>()->setEnabled(false); },
                  {"Zone.exit(Ball)", "Ball.exit(Zone)"}},
        // Hidden and shown again before the step: the pair goes on.
        LeaveCase{"BallBlinked",
                  [](GameObject&, GameObject& ball) {
                      ball.setActive(false);
                      ball.setActive(true);
                  },
                  {"Zone.stay(Ball)", "Ball.stay(Zone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, ASceneLoadEndsThePairsOfTheOldSceneWithoutEvents) {
    Lines log;
    PhysicsScene scene;
    scene.world.defineScene("Level", [&](Scene& s) {
        GameObject& zone = s.createObject("Zone");
        auto& box = zone.addComponent<BoxCollider>();
        box.setTrigger(true);
        box.setSize({4, 4, 4});
        zone.addComponent<EventLog>(log);
        GameObject& ball = s.createObject("Ball");
        ball.addComponent<SphereCollider>();
        ball.addComponent<RigidBody>().setKinematic(true);
        ball.addComponent<EventLog>(log);
    });
    scene.world.defineScene("Next", [](Scene&) {});
    scene.world.load("Level");
    scene.steps(2);
    ASSERT_FALSE(log.empty());
    log.clear();
    scene.world.engine.scenes().load("Next");
    scene.steps(2);
    EXPECT_THAT(log, IsEmpty());
}

TEST(TriggerEvents, AnObjectShownAgainInsideAVolumeEntersAgain) {
    Lines log;
    PhysicsScene scene;
    scene.triggerBox("Zone", {0, 0, 0}, {4, 4, 4}).addComponent<EventLog>(log);
    GameObject& ball = scene.ball("Ball", {0, 0, 0}, 0.5f, true);
    ball.addComponent<EventLog>(log);
    scene.step();
    ball.setActive(false);
    scene.step();
    log.clear();
    ball.setActive(true);
    scene.step();
    EXPECT_THAT(log, ElementsAreArray({"Zone.enter(Ball)", "Ball.enter(Zone)"}));
}

// A zone that hides itself when entered, as a one-shot exit trigger does: both sides get their enter,
// and both their exit at the next step, so that every enter has its exit.
struct HideOnEnter : Behaviour {
    void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
};

TEST(TriggerEvents, AVolumeThatHidesItselfOnEnterStillPairsEachEnterWithAnExit) {
    Lines log;
    PhysicsScene scene;
    GameObject& zone = scene.triggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone.addComponent<HideOnEnter>();
    zone.addComponent<EventLog>(log);
    scene.ball("Ball", {0, 0, 0}, 0.5f, true).addComponent<EventLog>(log);
    scene.step();
    EXPECT_THAT(log, ElementsAreArray({"Ball.enter(Zone)"})) << "the zone's own log was hidden before its turn";
    log.clear();
    scene.step();
    EXPECT_THAT(log, ElementsAreArray({"Ball.exit(Zone)"}));
}

TEST(TriggerEvents, ATriggerOnAMovingBodyEntersStaticVolumesAndSolids) {
    Lines log;
    PhysicsScene scene;
    scene.staticBox("Wall", {3.1f, 0, 0}, {1, 4, 4}).addComponent<EventLog>(log);
    GameObject& cart = scene.ball("Cart", {0, 0, 0}, 0.25f, true);
    GameObject& sensor = scene.world.object("Sensor", &cart);
    auto& box = sensor.addComponent<BoxCollider>();
    box.setTrigger(true);
    box.setSize({1, 1, 1});
    sensor.addComponent<EventLog>(log);
    cart.addComponent<EventLog>(log);
    cart.addComponent<Mover>(glm::vec3(0.5f, 0, 0));
    // The sensor (half width 0.5) reaches the wall's face at x = 2.6 when the cart gets to x = 2.5.
    auto rows = run(scene, log, 5);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().step, 5) << print(rows);
    EXPECT_THAT(rows.front().events, ElementsAreArray({"Wall.enter(Sensor)", "Sensor.enter(Wall)", "Cart.enter(Wall)"}));
}

} // namespace

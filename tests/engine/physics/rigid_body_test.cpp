// Rigid bodies: gravity, the kinematic switch at run time, the centre of mass, teleports by code, bad
// settings, and the same run giving the same result.
#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

TEST(RigidBody, FallsUnderGravityAndWritesItsPoseBack) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 10, 0});
    // The sum below gives a drop of about 5.00 m, where the exact formula for free fall gives
    // 4.905, so the 0.01 tolerance also tells the two ways of integrating apart.
    scene.steps(50); // one second
    // Semi-implicit Euler over 50 steps of 0.02 s: y = 10 - g * dt^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 0.01f);
    EXPECT_NEAR(ball.getComponent<RigidBody>()->velocity().y, -9.81f, 0.01f);
}

TEST(RigidBody, SwitchedToKinematicItHoldsAndSwitchedBackItFallsFromRest) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 10, 0});
    auto& body = *ball.getComponent<RigidBody>();
    scene.steps(10);
    body.setKinematic(true);
    scene.step();
    // Read after one kinematic step, so the comparison covers only steps in which the body was
    // already held. It is exact: a held body may not drift at all.
    const float held = ball.transform().position().y;
    scene.steps(20);
    EXPECT_EQ(ball.transform().position().y, held);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    body.setKinematic(false);
    scene.step();
    // The first ten steps had built up about 1.96 m/s. One step after the switch back, the speed
    // is only that of a single step of gravity, 0.196 m/s, so the old speed was dropped rather
    // than kept for later.
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f) << "starts at rest";
    EXPECT_LT(ball.transform().position().y, held);
}

TEST(RigidBody, AKinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    PhysicsScene scene;
    GameObject& pusher = scene.boxBody("Pusher", {-2, 0, 0}, {1, 1, 1});
    pusher.getComponent<RigidBody>()->setKinematic(true);
    GameObject& crate = scene.boxBody("Crate", {0, 0, 0}, {1, 1, 1});
    crate.getComponent<RigidBody>()->setUseGravity(false);
    // Forty moves of 0.05 bring the pusher from -2 to 0, so its leading face ends at 0.5. A crate
    // pushed clear of it has its centre at about 1.0; the check allows 0.1 less.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().setPosition(pusher.transform().position() + glm::vec3(0.05f, 0, 0));
        scene.step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f) << "the kinematic body goes exactly where code puts it";
    EXPECT_GT(crate.transform().position().x, 0.9f) << "and pushes the crate ahead of it";
}

TEST(RigidBody, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 0, 0});
    auto& body = *ball.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setVelocity({1, 0, 0});
    scene.step();
    const glm::vec3 p = ball.transform().position();
    // Only z changes. The x of 0.04 below is two steps of 0.02 at 1 m/s, and the unchanged
    // velocity shows that the jump was not taken for motion.
    ball.transform().setPosition({p.x, p.y, -89.861f});
    scene.step();
    EXPECT_NEAR(ball.transform().position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().z, -89.861f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

// A tall block standing on the floor tips toward its centre of mass, or stands when it is centred.
struct TipCase {
    const char* name;
    float comX;
    // Multiplied with the measured x, so one comparison serves both directions: the product is
    // positive when the block fell the expected way.
    float expectedUpX; // sign of the block's up vector's x after two seconds, 0 standing
};

class CentreOfMass : public ::testing::TestWithParam<TipCase> {};

TEST_P(CentreOfMass, DecidesWhichWayABlockTips) {
    PhysicsScene scene;
    scene.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // The block is 0.5 wide, so its base reaches 0.25 to each side. A centre of mass 0.4 off lies
    // outside the base, and the block cannot stand.
    GameObject& block = scene.boxBody("Block", {0, 1.0f, 0}, {0.5f, 2, 0.5f}, 10.0f);
    auto& body = *block.getComponent<RigidBody>();
    body.setCentreOfMass({GetParam().comX, 0, 0});
    scene.step();
    EXPECT_NEAR(block.transform().position().y, 1.0f, 0.01f) << "setting the centre of mass does not move the object";
    scene.steps(100);
    const float upX = block.transform().up().x;
    if (GetParam().expectedUpX == 0.0f)
        EXPECT_NEAR(upX, 0.0f, 0.01f);
    else
        EXPECT_GT(upX * GetParam().expectedUpX, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentreOfMass,
                         ::testing::Values(TipCase{"Centred", 0.0f, 0.0f}, TipCase{"ToPlusX", 0.4f, 1.0f},
                                           TipCase{"ToMinusX", -0.4f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, HiddenItStopsAndShownItGoesOnFromWhereItIs) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 10, 0});
    scene.steps(10);
    ball.setActive(false);
    // Read once the ball is hidden. The ten steps that follow must leave it exactly here, and the
    // single step after it is shown must already lower it.
    const float y = ball.transform().position().y;
    scene.steps(10);
    EXPECT_EQ(ball.transform().position().y, y);
    ball.setActive(true);
    scene.step();
    EXPECT_LT(ball.transform().position().y, y);
}

TEST(RigidBody, ABadMassWritesAnErrorAndKeepsTheOldOne) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 0, 0});
    auto& body = *ball.getComponent<RigidBody>();
    // A valid mass is set first, so that keeping the old value can be told from falling back to
    // the default.
    body.setMass(3.0f);
    LogCapture log;
    body.setMass(0.0f);
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_TRUE(log.contains("\"Ball\" needs a mass above 0"));
}

TEST(RigidBody, ForcesImpulsesAndVelocityChangesFollowTheirUnits) {
    PhysicsScene scene;
    GameObject& ball = scene.ball("Ball", {0, 0, 0});
    auto& body = *ball.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setMass(2.0f);
    body.addForce({100, 0, 0}, ForceMode::Force); // 50 m/s^2 for one step
    body.addForce({0, 4, 0}, ForceMode::Impulse);  // 2 m/s
    // VelocityChange ignores the mass of 2, so 3 stays 3. The force gives 100 / 2 * 0.02 = 1 m/s
    // and the impulse 4 / 2 = 2 m/s.
    body.addForce({0, 0, 3}, ForceMode::VelocityChange);
    scene.step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-4f);
    // Nothing is added before this second step. A force that was not cleared would bring x to 2.
    scene.step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "a force lasts one step";
}

TEST(RigidBody, WithoutAPhysicsWorldBodiesStayPutAndOneWarningIsWritten) {
    LogCapture log;
    // A plain TestWorld, without the physics that PhysicsScene brings. Both a body and a collider
    // are added and three frames run, yet the warning may appear only once.
    engine::testing::TestWorld world;
    GameObject& o = world.object("Loose");
    o.addComponent<RigidBody>();
    o.addComponent<SphereCollider>();
    world.frames(3);
    EXPECT_EQ(log.count("no PhysicsWorld service"), 1);
    EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
}

// What two runs are compared by: where each crate ended and every event in the order it was heard,
// so a difference in order shows even if the poses agree.
struct Trace {
    std::vector<glm::vec3> positions;
    std::vector<std::string> events;
};

Trace runPileUp() {
    // Declared before the scene, so it outlives the EventLog components that write into its
    // events.
    Trace trace;
    PhysicsScene scene;
    scene.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    scene.triggerBox("Zone", {0, 0.5f, 0}, {2, 1, 2}).addComponent<engine::testing::EventLog>(trace.events);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 6; ++i) {
        // Each crate starts 1.1 above the last, leaving a gap of 0.1, and a little to the side, so
        // the pile leans and the crates collide with each other, with the floor and with the zone
        // at the bottom.
        GameObject& c = scene.boxBody("Crate" + std::to_string(i), {0.1f * i, 1.0f + 1.1f * i, 0.05f * i}, {1, 1, 1});
        c.addComponent<engine::testing::EventLog>(trace.events);
        crates.push_back(&c);
    }
    scene.steps(150);
    for (GameObject* c : crates) trace.positions.push_back(c->transform().position());
    return trace;
}

TEST(RigidBody, TheSameRunGivesTheSameResultToTheLastBit) {
    Trace first = runPileUp();
    Trace second = runPileUp();
    // The vectors are compared with exact equality, without a tolerance. Each run builds its own
    // scene, so anything carried over from the first run, or an order that depends on memory
    // addresses, could show up here.
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.events, second.events);
}

} // namespace

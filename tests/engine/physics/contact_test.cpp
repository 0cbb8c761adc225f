// Solid contacts: a crate landing on the floor, who touches whom, and which child collider of a body
// is the one that touched.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/support/physics_scene.h"

using namespace engine;
using engine::testing::EventLog;
using engine::testing::PhysicsScene;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using Lines = std::vector<std::string>;

long countOf(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

TEST(Contacts, ACrateLandsOnceRestsAndPartsWhenLifted) {
    // Declared before the scene, so it is destroyed after it: the EventLog components inside the
    // scene write into this list. Crate and floor share it, which makes the order of events
    // between the two objects visible.
    Lines log;
    PhysicsScene scene;
    scene.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10}).addComponent<EventLog>(log);
    GameObject& crate = scene.boxBody("Crate", {0, 2, 0}, {1, 1, 1});
    auto& crateLog = crate.addComponent<EventLog>(log);
    // The floor's top is at y = 0 and the crate's underside starts at 1.5. At 0.02 s a step that
    // fall takes about 28 steps, which leaves some 70 at rest in which a flickering contact would
    // show up as extra hits or parts.
    scene.steps(100);
    EXPECT_EQ(countOf(log, "Crate.hit(Floor)"), 1);
    EXPECT_EQ(countOf(log, "Floor.hit(Crate)"), 1);
    EXPECT_EQ(countOf(log, "Crate.part(Floor)"), 0) << "resting contact does not flicker";
    auto firstTouch = std::find(log.begin(), log.end(), "Crate.touch(Floor)");
    // The hit has to come before the first touch, so a listener can set itself up on the hit and
    // rely on that in later touches.
    EXPECT_LT(std::find(log.begin(), log.end(), "Crate.hit(Floor)"), firstTouch);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    // The crate's view: the floor pushes it up, from below.
    ASSERT_FALSE(crateLog.lastContact.contacts.empty());
    EXPECT_NEAR(crateLog.lastContact.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(crateLog.lastContact.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_EQ(crateLog.lastContact.rigidbody, nullptr) << "the floor is static";

    // Cleared so that the exact match below covers a single step. The crate is moved by code, not
    // by a force, and the contact still has to end on both sides, with the floor told first.
    log.clear();
    crate.transform().setPosition({0, 5, 0});
    scene.step();
    EXPECT_THAT(log, ElementsAreArray({"Floor.part(Crate)", "Crate.part(Floor)"}));
}

// Between steps a resting pair's points are re-measured rather than found again: a crate that creeps
// (too slowly to be found again) and one that slides (fast enough) both keep touching every step, and
// their points stay under them.
TEST(Contacts, ACreepingOrSlidingCrateTouchesEveryStepWithItsPointsUnderIt) {
    for (float speed : {0.02f, 1.0f}) {
        SCOPED_TRACE(speed);
        Lines log;
        PhysicsScene scene;
        scene.staticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& crate = scene.boxBody("Crate", {0, 0.5f, 0}, {1, 1, 1});
        auto& crateLog = crate.addComponent<EventLog>(log);
        auto* body = crate.getComponent<RigidBody>();
        // Friction at the underside would otherwise tip the crate, and its points would no longer
        // stay within half a width of its centre.
        body->setFreezeRotation(true);
        // Lets the crate settle, so that the hit and the first touches are over before the log is
        // cleared.
        scene.steps(20);
        log.clear();
        for (int i = 0; i < 100; ++i) {
            // Set again each step because friction would slow the crate. The vertical speed is
            // passed through, so gravity and the floor still decide it. At 0.02 m/s the crate
            // moves 0.0004 m a step, at 1 m/s 0.02 m.
            body->setVelocity({speed, body->velocity().y, 0});
            scene.step();
            // Only the crate carries an EventLog here, so a steady contact gives exactly one line
            // a step; a part followed by a new hit would change the count or the line.
            ASSERT_EQ(log.size(), 1u) << "step " << i;
            EXPECT_EQ(log.back(), "Crate.touch(Floor)");
            log.clear();
            ASSERT_FALSE(crateLog.lastContact.contacts.empty());
            for (const ContactPoint& p : crateLog.lastContact.contacts) {
                // Half the crate's width plus 3 cm of slack. Points left behind at an old position
                // would break this for the fast crate, which covers 2 m in 100 steps.
                EXPECT_LT(std::abs(p.point.x - crate.transform().position().x), 0.5f + 0.03f);
                EXPECT_LT(p.separation, 0.01f);
            }
        }
    }
}

TEST(Contacts, TheLandingReportsTheSpeedOfImpact) {
    Lines log;
    PhysicsScene scene;
    scene.staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = scene.boxBody("Crate", {0, 5.5f, 0}, {1, 1, 1});
    struct FirstHit : Behaviour {
        void onCollisionEnter(const Collision& c) override {
            // Only the first collision is kept, since a later hit after a bounce would replace the
            // landing speed with a smaller one.
            if (!hit) hit = c;
        }
        std::optional<Collision> hit;
    };
    auto& probe = crate.addComponent<FirstHit>();
    // The underside starts 5 m up, so the speed at impact is sqrt(2 * 9.81 * 5), about 9.9 m/s,
    // reached after about one second or 50 steps; 80 leave room for it.
    scene.steps(80);
    ASSERT_TRUE(probe.hit);
    // Five metres of free fall: about 9.9 m/s, the floor coming up at the crate.
    EXPECT_NEAR(probe.hit->relativeVelocity.y, 9.9f, 0.5f);
}

// Which pairs of solid colliders touch: static and kinematic ones only meet dynamic bodies.
struct TouchCase {
    const char* name;
    bool firstKinematic;
    // False makes the second object a static box without a RigidBody, and then secondKinematic has
    // no effect.
    bool secondBody;
    bool secondKinematic;
    bool touches;
};

class WhoTouches : public ::testing::TestWithParam<TouchCase> {};

TEST_P(WhoTouches, OnlyPairsWithADynamicBodyReportContacts) {
    const TouchCase& c = GetParam();
    Lines log;
    PhysicsScene scene;
    GameObject& first = scene.boxBody("First", {0, 0, 0}, {1, 1, 1});
    first.getComponent<RigidBody>()->setKinematic(c.firstKinematic);
    first.getComponent<RigidBody>()->setUseGravity(false);
    first.addComponent<EventLog>(log);
    // Two boxes 1 wide with centres 0.9 apart overlap by 0.1 from the start, so one step is enough
    // and nothing has to move. Gravity is off so that position alone decides the contact.
    GameObject& second = c.secondBody ? scene.boxBody("Second", {0.9f, 0, 0}, {1, 1, 1})
                                      : scene.staticBox("Second", {0.9f, 0, 0}, {1, 1, 1});
    if (auto* body = second.getComponent<RigidBody>()) {
        body->setKinematic(c.secondKinematic);
        body->setUseGravity(false);
    }
    scene.step();
    // Only First has an EventLog, so the empty log means that First heard nothing at all, not even
    // a touch.
    if (c.touches)
        EXPECT_THAT(log, Contains("First.hit(Second)"));
    else
        EXPECT_THAT(log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WhoTouches,
                         ::testing::Values(TouchCase{"DynamicAndStatic", false, false, false, true},
                                           TouchCase{"DynamicAndKinematic", false, true, true, true},
                                           TouchCase{"DynamicAndDynamic", false, true, false, true},
                                           TouchCase{"KinematicAndStatic", true, false, false, false},
                                           TouchCase{"KinematicAndKinematic", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, EachChildColliderOfABodyReportsItsOwnContacts) {
    Lines log;
    PhysicsScene scene;
    scene.staticBox("PadLeft", {-2, -0.5f, 0}, {2, 1, 2}).addComponent<EventLog>(log);
    scene.staticBox("PadRight", {2, -0.5f, 0}, {2, 1, 2}).addComponent<EventLog>(log);
    GameObject& bench = scene.world.object("Bench");
    bench.transform().setPosition({0, 1, 0});
    bench.addComponent<RigidBody>().setMass(10.0f);
    bench.addComponent<EventLog>(log);
    // The bench has a body but no collider of its own; the legs' boxes act as its shape. Each leg
    // hangs 2 to one side, straight above its pad, with 0.5 to fall.
    for (auto [name, x] : {std::pair{"LegLeft", -2.0f}, std::pair{"LegRight", 2.0f}}) {
        GameObject& leg = scene.world.object(name, &bench);
        leg.transform().setLocalPosition({x, 0, 0});
        leg.addComponent<BoxCollider>().setSize({1, 1, 1});
        leg.addComponent<EventLog>(log);
    }
    scene.steps(60);
    // The leg's own object hears it, then the body's object.
    EXPECT_THAT(log, Contains("LegLeft.hit(PadLeft)"));
    EXPECT_THAT(log, Contains("LegRight.hit(PadRight)"));
    EXPECT_THAT(log, Contains("Bench.hit(PadLeft)"));
    // The pad is told the leg's name, not the bench's: the other side is named by the collider
    // that touched.
    EXPECT_THAT(log, Contains("PadLeft.hit(LegLeft)"));
    // Both legs belong to one body, so contacts handed to every child of that body would show up
    // here as a leg hitting the far pad.
    EXPECT_THAT(log, Not(Contains("LegLeft.hit(PadRight)")));
    EXPECT_THAT(log, Not(Contains("LegRight.hit(PadLeft)")));
    EXPECT_NEAR(bench.transform().position().y, 0.5f, 0.02f) << "resting on both legs";
}

} // namespace

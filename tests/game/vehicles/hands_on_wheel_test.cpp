// The driver's hands on the steering wheel: whatever his clip left his arms in, they reach the rim and
// stay on it as the wheel turns, bones keeping their lengths; a grip out of reach straightens the arm
// toward it.
#include <gtest/gtest.h>

#include "game/vehicles/hands_on_wheel.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A driver's chest with two arms of 0.3 + 0.3, the elbows a little bent, before a tilted wheel.
struct Cabin {
    TestWorld world;
    GameObject& driver = world.object("Driver");
    GameObject& chest = world.object("Chest", &driver);
    GameObject* hand[2] = {};
    GameObject& wheel = world.object("Wheel");
    game::HandsOnWheel& hands = driver.addComponent<game::HandsOnWheel>();
    const glm::quat tilt = Transform::quatFromEuler({-55.0f, 0.0f, 0.0f});

    Cabin() {
        chest.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
        for (int side = 0; side < 2; ++side) {
            GameObject& arm = world.object(side == 0 ? "ArmL" : "ArmR", &chest);
            arm.transform().setLocalPosition({side == 0 ? 0.27f : -0.27f, 0.0f, 0.0f});
            GameObject& forearm = world.object(side == 0 ? "ForearmL" : "ForearmR", &arm);
            forearm.transform().setLocalPosition({0.0f, -0.3f, 0.0f});
            hand[side] = &world.object(side == 0 ? "HandL" : "HandR", &forearm);
            hand[side]->transform().setLocalPosition({0.0f, -0.3f, 0.0f});
        }
        pose();
        wheel.transform().setLocalPosition({0.0f, 1.0f, 0.28f});
        wheel.transform().setLocalRotation(tilt);
        hands.wheel = &wheel;
        hands.handL = hand[0];
        hands.handR = hand[1];
    }
    // The arms as his clip poses them each frame, before the hands go to the wheel.
    void pose() {
        for (GameObject* h : hand) {
            h->parent()->parent()->transform().setLocalRotation(Transform::quatFromEuler({-40.0f, 0.0f, 0.0f}));
            h->parent()->transform().setLocalRotation(Transform::quatFromEuler({-30.0f, 0.0f, 0.0f}));
        }
    }
    glm::vec3 rim(float x) const { return glm::vec3(wheel.transform().localToWorld() * glm::vec4(x, 0.0f, 0.0f, 1.0f)); }
    float bone(const GameObject& from, const GameObject& to) const { return glm::length(to.transform().position() - from.transform().position()); }
};

TEST(HandsOnWheel, TheHandsHoldTheRimAsTheWheelTurns) {
    Cabin c;
    for (float turn : {0.0f, 90.0f, -200.0f, 35.0f}) {
        c.wheel.transform().setLocalRotation(c.tilt * glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
        c.pose();
        c.world.frame();
        EXPECT_LT(glm::length(c.hand[0]->transform().position() - c.rim(0.19f)), 1e-3f) << "left hand, wheel at " << turn;
        EXPECT_LT(glm::length(c.hand[1]->transform().position() - c.rim(-0.19f)), 1e-3f) << "right hand, wheel at " << turn;
        for (GameObject* h : c.hand) {
            EXPECT_NEAR(c.bone(*h->parent()->parent(), *h->parent()), 0.3f, 1e-4f);
            EXPECT_NEAR(c.bone(*h->parent(), *h), 0.3f, 1e-4f);
            // The elbow stays below the line from the shoulder to the grip, where the clip bent it.
            const glm::vec3 shoulder = h->parent()->parent()->transform().position();
            const glm::vec3 line = glm::normalize(h->transform().position() - shoulder);
            const glm::vec3 elbow = h->parent()->transform().position() - shoulder;
            EXPECT_LT((elbow - line * glm::dot(elbow, line)).y, 0.0f) << "wheel at " << turn;
        }
    }
}

TEST(HandsOnWheel, AGripOutOfReachStraightensTheArmTowardIt) {
    Cabin c;
    c.wheel.transform().setLocalPosition({0.0f, 1.2f, 3.0f});
    c.world.frame();
    const glm::vec3 shoulder = c.hand[0]->parent()->parent()->transform().position();
    const glm::vec3 toGrip = glm::normalize(c.rim(0.19f) - shoulder);
    const glm::vec3 hand = c.hand[0]->transform().position() - shoulder;
    EXPECT_NEAR(glm::length(hand), 0.6f, 1e-3f) << "at full stretch";
    EXPECT_GT(glm::dot(glm::normalize(hand), toGrip), 0.999f) << "pointing at the grip";
}

} // namespace

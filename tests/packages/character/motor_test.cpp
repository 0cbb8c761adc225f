// The soldier's capsule moved by sweeps: steps, slopes, walls, corners, the ground snap and the
// crouched capsule, each on a small course stepped 0.02 s at a time.
#include <gtest/gtest.h>

#include "packages/character/character_motor.h"
#include "tests/packages/character/support/soldier_scene.h"

using namespace engine;
using engine::testing::SoldierScene;

namespace {

struct Course : SoldierScene {
    Course() {
        floor();
        addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        step();
    }
};

TEST(CharacterMotor, WalksOnFlatGroundAtItsRunningPace) {
    Course c;
    c.stick({0.0f, 1.0f});
    c.run(1.0);
    EXPECT_NEAR(c.feet().z, c.soldier->runSpeed * 1.0f, 0.25f);
    EXPECT_NEAR(c.feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(c.soldier->isGrounded());
    EXPECT_FALSE(c.soldier->stopMove());
}

TEST(CharacterMotor, StepsUpWhatIsLowEnoughAndIsStoppedByWhatIsNot) {
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.3f, true}, {0.6f, false}, {1.2f, false}};
    for (const auto& k : cases) {
        Course c;
        c.staticBox("Step", {0.0f, k.height * 0.5f, 7.0f}, {4.0f, k.height, 10.0f});
        c.stick({0.0f, 1.0f});
        c.run(1.5);
        if (k.climbs) {
            EXPECT_NEAR(c.feet().y, k.height, 0.03f) << k.height;
            EXPECT_GT(c.feet().z, 2.3f) << k.height;
        } else {
            EXPECT_LT(c.feet().y, 0.05f) << k.height;
            EXPECT_LT(c.feet().z, 2.0f - 0.3f + 0.02f) << k.height << ": never inside the step";
            EXPECT_TRUE(c.soldier->stopMove()) << k.height;
        }
    }
}

TEST(CharacterMotor, ClimbsSlopesUnderTheLimitAndNotSteeperOnes) {
    struct Case {
        float angle;
        bool climbs;
    } cases[] = {{20.0f, true}, {35.0f, true}, {60.0f, false}};
    for (const auto& k : cases) {
        Course c;
        c.slope(k.angle, 1.0f, 6.0f);
        c.stick({0.0f, 1.0f});
        c.run(1.5);
        if (k.climbs)
            EXPECT_GT(c.feet().y, 0.5f) << k.angle;
        else
            EXPECT_LT(c.feet().y, c.soldier->stepHeight + 0.05f) << k.angle;
    }
}

TEST(CharacterMotor, StandsStillOnASlopeWithoutSlidingDown) {
    Course c;
    c.slope(30.0f, 1.0f, 6.0f);
    c.stick({0.0f, 1.0f});
    c.run(1.2);
    c.stick({0.0f, 0.0f});
    c.step();
    const glm::vec3 stopped = c.feet();
    c.run(2.0);
    EXPECT_NEAR(glm::distance(c.feet(), stopped), 0.0f, 0.02f);
    EXPECT_TRUE(c.soldier->isGrounded());
}

TEST(CharacterMotor, WalksDownASlopeOnTheGroundInsteadOfFlyingOffIt) {
    Course c;
    c.slope(25.0f, 1.0f, 6.0f);
    c.soldier->transform().setPosition({0.0f, 2.5f, 6.2f});
    c.soldier->transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    c.run(0.5);
    c.stick({0.0f, -1.0f}); // towards -z, down the slope
    int airborne = 0;
    for (int i = 0; i < 40; ++i) {
        c.step();
        if (!c.soldier->isGrounded()) ++airborne;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(c.feet().y, 2.0f);
}

TEST(CharacterMotor, AWallSetsStopMoveAndSlidingAlongItKeepsHimGoing) {
    Course c;
    c.staticBox("Wall", {0.0f, 1.5f, 2.0f}, {10.0f, 3.0f, 0.4f});
    c.stick({0.0f, 1.0f});
    c.run(1.0);
    EXPECT_TRUE(c.soldier->stopMove());
    EXPECT_LT(c.feet().z, 1.8f - 0.3f + 0.02f);
    // Diagonally into it: he slides along the wall and the way is not blocked head-on.
    c.stick({0.7f, 0.3f});
    const float x = c.feet().x;
    c.run(0.5);
    EXPECT_GT(c.feet().x, x + 0.5f);
    EXPECT_FALSE(c.soldier->stopMove());
}

TEST(CharacterMotor, ACornerHoldsHimWithoutJitterOrTunnelling) {
    Course c;
    c.staticBox("WallA", {0.0f, 1.5f, 2.0f}, {4.0f, 3.0f, 0.4f});
    c.staticBox("WallB", {1.5f, 1.5f, 0.0f}, {0.4f, 3.0f, 6.0f});
    c.stick({0.7f, 0.7f});
    c.run(1.0);
    const glm::vec3 held = c.feet();
    c.run(1.0);
    EXPECT_LT(glm::distance(c.feet(), held), 0.02f);
    EXPECT_LT(c.feet().x, 1.3f - 0.3f + 0.02f);
    EXPECT_LT(c.feet().z, 1.8f - 0.3f + 0.02f);
}

// Against a fence, or in its corner with a hurdle's post, the sweep up of a jump may meet the fence
// at once, within the physics' contact margin: a few millimetres away or touching, the jump goes up
// all the same and the fall beside it comes down to the floor.
TEST(CharacterMotor, AJumpBesideAWallGoesUpHoweverCloseHeStandsToIt) {
    const float gaps[] = {0.0f, 0.001f, 0.003f, 0.01f, packages::CharacterMotor::kSkin};
    for (bool corner : {false, true}) {
        for (float gap : gaps) {
            SCOPED_TRACE(::testing::Message() << (corner ? "in a corner, " : "beside a wall, ") << gap << " m away");
            SoldierScene s;
            s.floor();
            s.staticBox("Fence", {-0.35f, 0.8f, 0.0f}, {0.1f, 1.6f, 10.0f});
            if (corner) s.staticBox("Post", {0.0f, 0.35f, 0.35f}, {0.1f, 0.7f, 0.1f});
            s.step();
            const packages::MotorShape shape;
            const packages::CharacterMotor motor(s.physics, nullptr, shape);
            const glm::vec3 feet(-0.3f + shape.radius + gap, 0.0f, corner ? 0.3f - shape.radius - gap : 0.0f);
            const packages::MotorResult up = motor.move(feet, glm::vec3(0.0f), 0.09f, false);
            EXPECT_FALSE(up.verticalHit);
            EXPECT_NEAR(up.feet.y, 0.09f, 1e-4f);
            EXPECT_LE(glm::length(glm::vec2(up.feet.x - feet.x, up.feet.z - feet.z)), 2.0f * packages::CharacterMotor::kSkin);
            const packages::MotorResult down = motor.move(up.feet, glm::vec3(0.0f), -0.2f, false);
            EXPECT_TRUE(down.grounded);
            EXPECT_LT(down.feet.y, packages::CharacterMotor::kSkin + 0.01f);
        }
    }
}

TEST(CharacterMotor, FallsAndLandsOnTheGround) {
    Course c;
    c.soldier->transform().setPosition({0.0f, 3.0f, 0.0f});
    c.step();
    EXPECT_FALSE(c.soldier->isGrounded());
    c.run(1.5);
    EXPECT_TRUE(c.soldier->isGrounded());
    EXPECT_NEAR(c.feet().y, 0.0f, packages::CharacterMotor::kSkin + 0.01f) << "on the ground, a skin above it";
}

TEST(CharacterMotor, CrouchedHePassesUnderALowBarThatStopsHimStanding) {
    for (bool crouched : {false, true}) {
        Course c;
        // The bar's underside is 1.3 m up: above a crouched soldier, below a standing one.
        c.staticBox("Bar", {0.0f, 1.3f + 0.25f, 3.0f}, {4.0f, 0.5f, 0.4f});
        c.soldier->setCrouching(crouched);
        c.stick({0.0f, 1.0f});
        c.run(3.0);
        if (crouched)
            EXPECT_GT(c.feet().z, 3.5f);
        else
            EXPECT_LT(c.feet().z, 2.8f - 0.3f + 0.02f);
        EXPECT_LT(c.feet().y, 0.05f) << "never on top of the bar";
    }
}

// A beam 0.3 m wide and 1 m up: walked near its line he stays on it to the end; stepped onto beside
// its line, his side on its edge, he slips off to the ground instead of hanging there or walking on air.
TEST(CharacterMotor, OnANarrowBeamHeKeepsToItsLineOrSlipsOff) {
    struct Case {
        float offLine;
        bool staysOn;
    } cases[] = {{0.0f, true}, {0.12f, true}, {0.37f, false}};
    for (const auto& k : cases) {
        Course c;
        c.staticBox("Beam", {0.0f, 0.9f, 4.0f}, {0.3f, 0.2f, 9.0f});
        c.soldier->transform().setPosition({k.offLine, 1.05f, 0.0f});
        c.run(0.5);
        c.stick({0.0f, 0.5f});
        c.run(1.0);
        EXPECT_GT(c.feet().z, 1.5f) << k.offLine << ": he walks on, on the beam or beside it";
        if (k.staysOn)
            EXPECT_NEAR(c.feet().y, 1.0f, 0.05f) << k.offLine;
        else
            EXPECT_LT(c.feet().y, 0.05f) << k.offLine << ": on the ground beside the beam";
    }
}

} // namespace

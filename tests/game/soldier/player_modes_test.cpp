// The six movement modes: the gated rule, the copy rule of the sideways pipe, the push request that
// clears itself, the crouch step, and locks and ragdolls that keep the modes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/soldier/training_fixture.h"

using game::testing::TrainingFixture;

namespace {

// One row per gated mode, held as member pointers: the request field that a zone sets, the getter
// for the resulting mode, and the animator bool that publishes it. A single test body can then
// drive them all.
struct GatedMode {
    const char* name;
    bool game::PlayerController::*request;
    bool (game::PlayerController::*mode)() const;
    const char* animatorBool;
};

// The sideways pipe is left out because it copies its request without any conditions and has its
// own test below.
const GatedMode kGated[] = {
    {"swim", &game::PlayerController::Swim_bool, &game::PlayerController::swimMode, "Swim_"},
    {"balance", &game::PlayerController::balance_bool, &game::PlayerController::balanceMode, "balance_"},
    {"crawl", &game::PlayerController::crawl_bool, &game::PlayerController::crawlMode, "crawl_"},
    {"pipe up", &game::PlayerController::PipUpInput_bool, &game::PlayerController::pipUpMode, "pip_up_"},
    {"pipe push", &game::PlayerController::PipDownInput_bool, &game::PlayerController::pipDownMode, "pipe_down_"},
};

// The first row meets all four conditions and each later row breaks exactly one, so a failure
// names the condition that was ignored.
TEST(PlayerModes, TheGatedRuleNeedsRequestGroundAnOpenWayAndInput) {
    struct Case {
        bool request, airborne, blocked, input, on;
    } cases[] = {
        {true, false, false, true, true},  {false, false, false, true, false}, {true, true, false, true, false},
        {true, false, true, true, false},  {true, false, false, false, false},
    };
    for (const auto& mode : kGated)
        for (const auto& c : cases) {
            // A new fixture for each of the 25 pairs keeps a mode, position or request of one case
            // from reaching the next.
            TrainingFixture f;
            // The box is 0.4 deep around z = 0.6, so its near face stands at z = 0.4, across the
            // way of the forward stick.
            if (c.blocked) f.staticBox("Wall", {0.0f, 1.5f, 0.6f}, {6.0f, 3.0f, 0.4f});
            if (c.airborne) f.soldier->transform().setPosition({0.0f, 5.0f, 0.0f});
            f.stick(c.input ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
            // Lets ground, wall and stick take effect before the request is made, so the single
            // step after it decides the mode.
            f.steps(3);
            f.player->*mode.request = c.request;
            f.step(); // the input pass turns the request into the mode
            const std::string where = std::string(mode.name) + " request " + std::to_string(c.request) + " airborne " +
                                      std::to_string(c.airborne) + " blocked " + std::to_string(c.blocked) + " input " +
                                      std::to_string(c.input);
            EXPECT_EQ((f.player->*mode.mode)(), c.on) << where;
            f.step(); // the next physics step publishes it
            EXPECT_EQ(f.soldier->animator->getBool(mode.animatorBool), c.on) << where;
        }
}

// The physics part of a step publishes the modes before the input pass works them out anew. A
// change of the stick therefore shows in swimMode() after one step and in the animator after two.
TEST(PlayerModes, AModeFollowsTheStickOnTheNextFrameAndStep) {
    TrainingFixture f;
    f.player->Swim_bool = true;
    f.steps(3);
    EXPECT_FALSE(f.player->swimMode()) << "in water without input he does not swim";
    f.stick({0.0f, 1.0f});
    f.step();
    EXPECT_TRUE(f.player->swimMode());
    EXPECT_FALSE(f.soldier->animator->getBool("Swim_")) << "the bool follows at the next physics step";
    f.step();
    EXPECT_TRUE(f.soldier->animator->getBool("Swim_"));
}

// This request differs from the others in that the input pass itself drops it when there is no
// input. It lasts only while the stick is held or something sets it again.
TEST(PlayerModes, StandingStillInThePushZoneClearsTheRequestUntilHeMoves) {
    TrainingFixture f;
    f.player->PipDownInput_bool = true; // as the zone's step callback sets it
    f.step();
    EXPECT_FALSE(f.player->PipDownInput_bool) << "the input pass clears it";
    EXPECT_FALSE(f.player->pipDownMode());
    f.stick({0.0f, 1.0f});
    // Has to be set again, since the step without input cleared it. With the stick held it
    // survives, and the two steps are one for the mode and one for the animator bool.
    f.player->PipDownInput_bool = true;
    f.steps(2);
    EXPECT_TRUE(f.player->PipDownInput_bool);
    EXPECT_TRUE(f.soldier->animator->getBool("pipe_down_"));
}

// The mode simply equals its request. Input, ground and an open way play no part, so clearing the
// request is what ends it.
TEST(PlayerModes, TheSidewaysPipeIsACopyStillAirborneAndAfterLeaving) {
    TrainingFixture f;
    f.player->PipHoriInput_bool = true;
    f.step();
    EXPECT_TRUE(f.player->pipHoriMode()) << "standing still";
    f.soldier->transform().setPosition({0.0f, 4.0f, 0.0f});
    f.step();
    EXPECT_FALSE(f.soldier->isGrounded());
    EXPECT_TRUE(f.player->pipHoriMode()) << "in the air";
    f.run(1.5);
    EXPECT_TRUE(f.player->pipHoriMode()) << "after leaving, until the exit clears the request";
    f.player->PipHoriInput_bool = false;
    // The first step copies the cleared request into the mode and the second publishes it to the
    // animator.
    f.steps(2);
    EXPECT_FALSE(f.player->pipHoriMode());
    EXPECT_FALSE(f.soldier->animator->getBool("pipe_hori_"));
}

// The gated rule is worked out again while he moves, so leaving the ground is enough to end the
// mode. The request and the stick both stay as they were, so landing meets every condition again
// without a new request.
TEST(PlayerModes, AJumpTurnsAGatedModeOffInTheAirAndLandingWithInputOnAgain) {
    TrainingFixture f;
    f.player->balance_bool = true;
    f.stick({0.0f, 1.0f});
    f.steps(2);
    ASSERT_TRUE(f.player->balanceMode());
    f.tap(engine::Key::Space);
    f.run(0.1);
    EXPECT_FALSE(f.player->balanceMode());
    EXPECT_TRUE(f.player->balance_bool) << "the request stays";
    f.run(1.2);
    EXPECT_TRUE(f.player->balanceMode());
}

// A lock or ragdoll freezes the modes instead of working them out from empty input. Otherwise
// crawl would go off because input() reads zero, and the sideways pipe because its request is
// cleared below.
TEST(PlayerModes, LockedOrRagdolledHeKeepsHisLastModes) {
    for (bool ragdoll : {false, true}) {
        TrainingFixture f;
        f.player->crawl_bool = true;
        f.player->PipHoriInput_bool = true;
        f.stick({0.0f, 1.0f});
        f.steps(2);
        ASSERT_TRUE(f.player->crawlMode());
        if (ragdoll) f.soldier->enterRagdoll();
        else f.soldier->lockMovement = true;
        // Normally one step would copy this into the mode; here the change must go unnoticed.
        f.player->PipHoriInput_bool = false;
        f.steps(5);
        EXPECT_EQ(f.soldier->input(), glm::vec2(0.0f)) << ragdoll;
        EXPECT_TRUE(f.player->crawlMode()) << ragdoll;
        EXPECT_TRUE(f.player->pipHoriMode()) << ragdoll;
        EXPECT_TRUE(f.soldier->animator->getBool("crawl_")) << ragdoll;
    }
}

// Crouching is driven by a held request that needs no stick. Being airborne suspends it without
// clearing it, which is why it returns on landing.
TEST(PlayerModes, TheCrouchRequestCrouchesHimStandingStillAndAFallLiftsIt) {
    TrainingFixture f;
    // The ledge is 3 high and reaches from z = 8 to z = 12. Placed at z = 11.5 on its top, he has
    // half a unit to walk before he falls.
    f.staticBox("Ledge", {0.0f, 1.5f, 10.0f}, {4.0f, 3.0f, 4.0f});
    f.player->Crouching_bool = true;
    f.step();
    EXPECT_TRUE(f.soldier->isCrouching()) << "no input needed";
    f.soldier->CrouchButton();
    f.step();
    EXPECT_TRUE(f.soldier->isCrouching()) << "the package's own crouch button is replaced";
    f.soldier->transform().setPosition({0.0f, 3.0f, 11.5f});
    f.steps(2);
    f.stick({0.0f, 1.0f}); // off the far edge of the ledge
    // Steps until he leaves the ground, at most 100 times, so a walk that never reaches the edge
    // ends in a failed check and not in an endless loop.
    for (int i = 0; i < 100 && f.soldier->isGrounded(); ++i) f.step();
    // The crouch is lifted only in the step after the ground is lost.
    f.step();
    EXPECT_FALSE(f.soldier->isCrouching()) << "in the air the crouch is lifted";
    f.stick({0.0f, 0.0f});
    f.run(1.5);
    EXPECT_TRUE(f.soldier->isCrouching()) << "and comes back on landing";
    f.player->Crouching_bool = false;
    f.step();
    EXPECT_FALSE(f.soldier->isCrouching());
}

// The stick walks him along z while the aim pulls towards x, so his facing shows which of the two
// won. The first zone has no request and is the control: there the aim must win.
TEST(PlayerModes, AZoneOfAModeHoldsHisFacingAgainstTheAim) {
    struct Zone {
        const char* name;
        bool game::PlayerController::*request;
    };
    const Zone zones[] = {
        {"none", nullptr},
        {"swim", &game::PlayerController::Swim_bool},
        {"beam", &game::PlayerController::balance_bool},
        {"crawl", &game::PlayerController::crawl_bool},
        {"sideways pipe", &game::PlayerController::PipHoriInput_bool},
        {"push pipe", &game::PlayerController::PipDownInput_bool},
    };
    for (const Zone& zone : zones) {
        TrainingFixture f;
        if (zone.request) f.player->*zone.request = true;
        f.stick({0.0f, 1.0f});
        // A drawn weapon aims far to his right while the stick walks him ahead.
        f.soldier->faceAim({20.0f, 1.3f, 0.0f});
        f.run(1.0);
        // A unit vector with z above 0.99 is within about 8 degrees of straight ahead; x above 0.9
        // allows about 26 degrees off the aim's axis.
        const glm::vec3 facing = f.soldier->transform().forward();
        if (zone.request)
            EXPECT_GT(facing.z, 0.99f) << zone.name << ": he faces the way through the zone";
        else
            EXPECT_GT(facing.x, 0.9f) << "outside a zone he faces the aim";
    }
}

} // namespace

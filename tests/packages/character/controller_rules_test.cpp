// The controller's own rules: jump, roll and sprint acceptance with their stamina, crouch, locks,
// death once, ragdoll, and the hooks called at their moments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/packages/character/support/soldier_scene.h"

using namespace engine;
using engine::testing::SoldierScene;
using ::testing::ElementsAre;

namespace {

// Records the hook calls in order, so that a test can compare the whole log and catch a missing
// call as well as an extra one. It is a Behaviour too, which lets it sit on the soldier's own
// object. beginInputPass is left out of the log, which holds one-off moments only.
struct HookLog : Behaviour, packages::CharacterHooks {
    std::vector<std::string> calls;
    bool replaceCrouch = false;
    void beginInputPass() override {}
    // True tells the soldier that the hook has dealt with crouching, and his own toggle is then
    // skipped.
    bool crouchStep() override { return replaceCrouch; }
    void rollStarted() override { calls.push_back("roll"); }
    void jumpAccepted() override { calls.push_back("jump"); }
    void sprintToggled() override { calls.push_back("sprint"); }
    void actionPerformed() override { calls.push_back("action"); }
    void died() override { calls.push_back("died"); }
};

struct Soldier : SoldierScene {
    Soldier() {
        floor();
        addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        hooks = &soldier->gameObject().addComponent<HookLog>();
        // One object fills both hook parameters. The step after it lets him find the floor, since
        // jumps, rolls and sprints all ask for ground.
        soldier->attachHooks(*hooks, *hooks);
        step();
    }
    HookLog* hooks;
};

TEST(CharacterRules, AJumpNeedsGroundStaminaAndNoCrouch) {
    // Each refused case breaks one condition and meets the others, so a failure names the rule at
    // fault.
    struct Case {
        const char* name;
        float stamina;
        bool crouched;
        bool jumps;
    } cases[] = {{"rested", 100.0f, false, true}, {"out of breath", 5.0f, false, false}, {"crouched", 100.0f, true, false}};
    for (const auto& k : cases) {
        Soldier s;
        s.soldier->setStamina(k.stamina);
        s.soldier->setCrouching(k.crouched);
        s.tap(Key::Space);
        s.run(0.2);
        EXPECT_EQ(s.feet().y > 0.3f, k.jumps) << k.name;
        EXPECT_EQ(s.hooks->calls.size(), k.jumps ? 1u : 0u) << k.name;
    }
}

TEST(CharacterRules, NoSecondJumpInTheAirAndHeLandsAgain) {
    Soldier s;
    s.tap(Key::Space);
    s.run(0.2);
    s.tap(Key::Space);
    // Long enough for the landing and for the stamina's recovery delay to pass as well.
    s.run(2.5);
    EXPECT_THAT(s.hooks->calls, ElementsAre("jump"));
    EXPECT_TRUE(s.soldier->isGrounded());
    EXPECT_FALSE(s.soldier->isJumping());
    EXPECT_NEAR(s.soldier->currentStamina(), s.soldier->maxStamina, 1e-3f) << "recovered after its delay";
}

TEST(CharacterRules, ARollStartsOnlyMovingGroundedAndWithStamina) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        float stamina;
        bool airborne;
        bool rolls;
    } cases[] = {
        {"moving", {0, 1}, 100.0f, false, true},
        {"standing still", {0, 0}, 100.0f, false, false},
        {"too little stamina", {0, 1}, 10.0f, false, false},
        {"in the air", {0, 1}, 100.0f, true, false},
    };
    for (const auto& k : cases) {
        Soldier s;
        s.stick(k.stick);
        s.soldier->setStamina(k.stamina);
        if (k.airborne) {
            s.tap(Key::Space);
            s.run(0.2);
            // The jump that got him into the air is logged too; left in, it would fail the
            // comparison with an empty log.
            s.hooks->calls.clear();
        }
        // Lets the stick be read before the button is pressed, so the moving case counts as
        // moving.
        s.step();
        s.tap(Key::C);
        EXPECT_EQ(s.soldier->isRolling(), k.rolls) << k.name;
        EXPECT_EQ(s.hooks->calls, k.rolls ? std::vector<std::string>{"roll"} : std::vector<std::string>{}) << k.name;
    }
}

TEST(CharacterRules, SprintTogglesOnTheGroundWithInputAndEndsWhenHeStops) {
    Soldier s;
    s.stick({0, 1});
    s.step();
    s.tap(Key::LeftShift);
    EXPECT_TRUE(s.soldier->isSprinting());
    s.tap(Key::LeftShift);
    EXPECT_FALSE(s.soldier->isSprinting());
    EXPECT_THAT(s.hooks->calls, ElementsAre("sprint", "sprint")) << "off is a toggle too";
    s.tap(Key::LeftShift);
    s.stick({0, 0});
    s.step();
    EXPECT_FALSE(s.soldier->isSprinting());
    s.stick({0.2f, 0.2f}); // 0.08 squared: too little input for a sprint
    s.step();
    s.tap(Key::LeftShift);
    EXPECT_FALSE(s.soldier->isSprinting());
    // Three presses were accepted. Neither the stop that ended the sprint nor the refused press
    // adds a call.
    EXPECT_EQ(s.hooks->calls.size(), 3u);
}

TEST(CharacterRules, ALockedSoldierIgnoresInputAndKeepsHisFlags) {
    Soldier s;
    s.soldier->setCrouching(true);
    s.soldier->lockMovement = true;
    s.stick({0, 1});
    s.run(0.5);
    // The stick is still pushed; the lock makes the input read as zero.
    EXPECT_EQ(s.soldier->input(), glm::vec2(0.0f));
    EXPECT_NEAR(s.feet().z, 0.0f, 1e-3f);
    EXPECT_TRUE(s.soldier->isCrouching());
}

TEST(CharacterRules, TheOwnCrouchButtonTogglesUnlessAHookReplacesIt) {
    for (bool replaced : {false, true}) {
        Soldier s;
        s.hooks->replaceCrouch = replaced;
        s.soldier->CrouchButton();
        s.step();
        EXPECT_EQ(s.soldier->isCrouching(), !replaced);
    }
}

TEST(CharacterRules, DeathIsReportedOnceAndRagdollsHim) {
    Soldier s;
    s.soldier->takeDamage(150.0f);
    s.run(0.5);
    EXPECT_THAT(s.hooks->calls, ElementsAre("died"));
    EXPECT_TRUE(s.soldier->isDead());
    EXPECT_TRUE(s.soldier->isRagdolled());
    // A second hit on a dead man must not report him again, so the log is compared whole once
    // more.
    s.soldier->takeDamage(10.0f);
    s.run(0.5);
    EXPECT_THAT(s.hooks->calls, ElementsAre("died"));
    s.soldier->respawn({0.0f, 0.0f, 0.0f});
    s.run(0.2);
    EXPECT_FALSE(s.soldier->isDead());
    EXPECT_FALSE(s.soldier->isRagdolled());
    EXPECT_NEAR(s.soldier->currentHealth(), s.soldier->maxHealth, 1e-3f);
}

TEST(CharacterRules, AHardHitKnocksHimOverAndHeGetsUpAgain) {
    Soldier s;
    s.soldier->takeDamage(5.0f, {0.0f, 4.0f, 15.0f});
    // Asked before any step: the knock-down happens inside takeDamage itself.
    EXPECT_TRUE(s.soldier->isRagdolled());
    s.run(1.0);
    EXPECT_GT(s.feet().z, 1.0f) << "the body flies under physics";
    s.soldier->leaveRagdoll();
    s.run(1.0);
    EXPECT_FALSE(s.soldier->isRagdolled());
    EXPECT_TRUE(s.soldier->isGrounded());
    // The dot product is the cosine of his tilt, so 1e-3 allows about 2.6 degrees (cos 2.6 =
    // 0.999).
    EXPECT_NEAR(glm::dot(s.soldier->transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f) << "upright";
}

} // namespace

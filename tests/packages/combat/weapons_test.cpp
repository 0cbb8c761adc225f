// Weapons in the hands: they follow their hands and fall as bodies of their own when the soldier dies,
// which also clears the lock-on; the knife's strike; the rifle's spread, its tracer, a click that fires
// where a drag does not; and the camera over the shoulder while he aims.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "packages/combat/knife.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_camera.h"
#include "tests/packages/combat/combat_range.h"

using namespace engine;
using engine::testing::Range;
using packages::HeldWeapon;

namespace {

// The range with a follow camera on the eye, and a rifle in the right hand and a knife holstered on
// the left hip.
struct Armed : Range {
    Armed() {
        follow = &eye->addComponent<packages::ThirdPersonCamera>();
        follow->target = soldier;
        GameObject& body = soldier->gameObject();
        GameObject& handR = world.object("HandR", &body);
        handR.transform().setLocalPosition({0.3f, 1.1f, 0.3f});
        GameObject& handL = world.object("HandL", &body);
        handL.transform().setLocalPosition({-0.3f, 1.0f, 0.2f});
        GameObject& hip = world.object("Hip", &body);
        hip.transform().setLocalPosition({-0.25f, 0.9f, 0.0f});
        rifleHeld = &world.object("RifleHeld", &body).addComponent<HeldWeapon>();
        rifleHeld->hand = &handR;
        rifleHeld->offset = {0.0f, 0.0f, 0.3f};
        knifeHeld = &world.object("KnifeHeld", &body).addComponent<HeldWeapon>();
        knifeHeld->hand = &handL;
        knifeHeld->holster = &hip;
        knifeHeld->drawn = false;
        knifeHeld->size = {0.05f, 0.05f, 0.3f};
        soldier->rightWeapon = rifleHeld;
        soldier->leftWeapon = knifeHeld;
        knife = &rifle->gameObject().addComponent<packages::Knife>();
        knife->blade = knifeHeld;
        // The rifle tells the camera that he aims when it is shown.
        rifle->gameObject().setActive(false);
        rifle->gameObject().setActive(true);
        step();
    }
    packages::ThirdPersonCamera* follow = nullptr;
    HeldWeapon* rifleHeld = nullptr;
    HeldWeapon* knifeHeld = nullptr;
    packages::Knife* knife = nullptr;
};

float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST(HeldWeapons, SitInTheirHandOrHolster) {
    Armed armed;
    armed.stick({0.0f, 1.0f});
    armed.run(0.5);
    const glm::vec3 feet = armed.feet();
    EXPECT_GT(feet.z, 0.5f);
    // In his own axes: he turns a little toward the crosshair over his shoulder.
    const glm::quat turn = armed.soldier->transform().rotation();
    EXPECT_LT(distance(armed.rifleHeld->transform().position(), feet + turn * glm::vec3(0.3f, 1.1f, 0.6f)), 0.05f);
    EXPECT_LT(distance(armed.knifeHeld->transform().position(), feet + turn * glm::vec3(-0.25f, 0.9f, 0.0f)), 0.05f);
    armed.knifeHeld->Draw();
    armed.step();
    EXPECT_LT(distance(armed.knifeHeld->transform().position(),
                       armed.feet() + armed.soldier->transform().rotation() * glm::vec3(-0.3f, 1.0f, 0.2f)),
              0.05f);
}

TEST(HeldWeapons, FallAsBodiesWhenHeDiesAndTheLockOnIsCleared) {
    Armed armed;
    packages::Health& t = armed.target("Target", {0.0f, 1.3f, 9.0f});
    armed.step();
    armed.tap(Key::Tab);
    ASSERT_EQ(armed.lock->target(), &t);
    ASSERT_EQ(armed.follow->lockTarget(), &t.gameObject());

    armed.soldier->takeDamage(1000.0f);
    armed.step();
    EXPECT_TRUE(armed.soldier->isDead());
    EXPECT_EQ(armed.follow->lockTarget(), nullptr);
    for (HeldWeapon* weapon : {armed.rifleHeld, armed.knifeHeld}) {
        EXPECT_TRUE(weapon->isDropped()) << weapon->gameObject().name();
        EXPECT_NE(weapon->getComponent<RigidBody>(), nullptr) << weapon->gameObject().name();
    }
    armed.step();
    EXPECT_EQ(armed.lock->target(), nullptr);
    armed.run(1.5);
    // On the floor, well below the hands they left.
    EXPECT_LT(armed.rifleHeld->transform().position().y, 0.3f);
    EXPECT_LT(armed.knifeHeld->transform().position().y, 0.3f);
}

// His arm as his clip swings it: the hand, a bone under the arm, carries the knife through the swing,
// in the same frame, turned with it.
TEST(HeldWeapons, AWeaponInTheHandFollowsTheHandAsHisClipSwingsTheArm) {
    Armed armed;
    GameObject& body = armed.soldier->gameObject();
    GameObject& arm = armed.world.object("Arm", &body);
    arm.transform().setLocalPosition({0.3f, 1.4f, 0.0f});
    GameObject& hand = armed.world.object("Hand", &arm);
    hand.transform().setLocalPosition({0.0f, -0.6f, 0.0f});
    auto clip = std::make_shared<TransformClip>();
    clip->name = "Swing";
    clip->length = 1.0;
    ClipTrack swing;
    swing.path = "Arm";
    swing.rotation = {{0.0, glm::quat(1, 0, 0, 0)}, {1.0, Transform::quatFromEuler({-90, 0, 0})}};
    clip->tracks = {swing};
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Swing";
    controller->states = {{"Swing", clip, 1.0f, std::nullopt}};
    body.addComponent<Animator>().controller = controller;
    armed.knifeHeld->hand = &hand;
    armed.knifeHeld->offset = {0.0f, 0.0f, 0.1f};
    armed.knifeHeld->Draw();

    std::vector<glm::vec3> handAt;
    for (int i = 0; i < 3; ++i) {
        armed.run(0.3);
        const Transform& h = hand.transform();
        handAt.push_back(h.position());
        EXPECT_LT(distance(armed.knifeHeld->transform().position(), h.position() + h.rotation() * glm::vec3(0.0f, 0.0f, 0.1f)), 1e-3f)
            << "after " << (i + 1) * 0.3 << " s";
        EXPECT_GT(std::abs(glm::dot(armed.knifeHeld->transform().rotation(), h.rotation())), 0.9999f) << "turned with the hand";
    }
    // The swing carried the hand forward and up, and the knife with it.
    EXPECT_GT(handAt[2].y - handAt[0].y, 0.2f);
}

TEST(HeldWeapons, AHiddenWeaponIsNotCarriedAndStaysWhenHeDies) {
    Armed armed;
    armed.knifeHeld->gameObject().setActive(false);
    armed.soldier->takeDamage(1000.0f);
    armed.step();
    EXPECT_TRUE(armed.rifleHeld->isDropped());
    EXPECT_FALSE(armed.knifeHeld->isDropped());
}

TEST(Knife, StrikesWhatIsWithinReachInFrontOnceAStrikeInterval) {
    Armed armed;
    packages::Health& close = armed.target("Close", {0.0f, 1.3f, 1.2f}, 150.0f);
    packages::Health& far = armed.target("Far", {0.0f, 1.3f, 4.0f});
    armed.step();
    armed.tap(Key::V);
    EXPECT_EQ(armed.knife->strikes(), 1);
    EXPECT_FLOAT_EQ(close.current(), 50.0f);
    EXPECT_TRUE(armed.knifeHeld->drawn);
    armed.tap(Key::V); // too soon after the first
    EXPECT_EQ(armed.knife->strikes(), 1);
    armed.run(0.7);
    EXPECT_FALSE(armed.knifeHeld->drawn);
    armed.knife->KnifeButton();
    armed.step();
    EXPECT_EQ(armed.knife->strikes(), 2);
    EXPECT_TRUE(close.isDead());
    EXPECT_FLOAT_EQ(far.current(), 100.0f);
}

TEST(Rifle, TheSpreadNarrowsWhenHeStandsStillOrCrouches) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        bool crouched;
        float spread;
    };
    for (const Case c : {Case{"still", {0, 0}, false, 0.3f}, Case{"walking", {0, 1}, false, 2.0f},
                         Case{"crouched and walking", {0, 1}, true, 0.3f}}) {
        Range range;
        range.stick(c.stick);
        range.step();
        range.soldier->setCrouching(c.crouched);
        EXPECT_FLOAT_EQ(range.rifle->currentSpread(), c.spread) << c.name;
    }
}

TEST(Rifle, AShotLeavesTheAimByNoMoreThanTheSpread) {
    const glm::vec3 aim = glm::normalize(glm::vec3(0.2f, -0.1f, 1.0f));
    auto degreesOff = [&](glm::vec3 dir) { return glm::degrees(std::acos(std::min(1.0f, glm::dot(dir, aim)))); };
    EXPECT_LT(degreesOff(packages::spreadDirection(aim, 2.0f, 0.0f, 0.3f)), 0.01f);
    EXPECT_NEAR(degreesOff(packages::spreadDirection(aim, 2.0f, 1.0f, 0.3f)), 2.0f, 0.01f);
    EXPECT_NEAR(degreesOff(packages::spreadDirection(aim, 2.0f, 1.0f, 0.8f)), 2.0f, 0.01f);
    EXPECT_LT(degreesOff(packages::spreadDirection(aim, 0.0f, 1.0f, 0.8f)), 0.01f);
}

TEST(Rifle, ATracerRunsFromTheMuzzleToTheImpactForAMoment) {
    Range range;
    range.target("Target", {0.0f, 1.3f, 10.0f});
    GameObject& muzzle = range.world.object("Muzzle", &range.rifle->gameObject());
    muzzle.transform().setLocalPosition({0.2f, 1.3f, 0.9f});
    GameObject& tracer = range.world.object("Tracer");
    tracer.setActive(false);
    range.rifle->muzzleFlash = &muzzle;
    range.rifle->tracer = &tracer;
    range.step();
    ASSERT_TRUE(range.rifle->fire());
    ASSERT_TRUE(range.rifle->lastImpact());
    const glm::vec3 from = muzzle.transform().position(), to = *range.rifle->lastImpact();
    EXPECT_TRUE(tracer.activeSelf());
    EXPECT_LT(distance(tracer.transform().position(), (from + to) * 0.5f), 1e-3f);
    EXPECT_NEAR(tracer.transform().localScale().z, distance(from, to), 1e-3f);
    EXPECT_GT(glm::dot(tracer.transform().forward(), glm::normalize(to - from)), 0.999f);
    range.run(0.1);
    EXPECT_FALSE(tracer.activeSelf());
}

TEST(Rifle, AClickFiresButADragTurnsTheCameraWithoutFiring) {
    Range range;
    auto press = [&](glm::vec2 down, glm::vec2 up) {
        range.input.pointerDown(0, down);
        range.step();
        range.input.pointerMove(0, up);
        range.step();
        range.input.pointerUp(0, up);
        range.run(0.3);
    };
    press({900, 300}, {904, 302});
    EXPECT_EQ(range.rifle->shotsFired(), 1);
    press({900, 300}, {1050, 320});
    EXPECT_EQ(range.rifle->shotsFired(), 1);
    press({900, 300}, {900, 300});
    EXPECT_EQ(range.rifle->shotsFired(), 2);
}

// The objective dialog's OK shows the soldier in the middle of the frame that delivered the click: by
// the time his rifle reads that frame's mouse events the dialog is gone, and the click must not fire.
TEST(Rifle, TheClickThatShowsHimIsNoShot) {
    Range range;
    range.rifle->gameObject().setActive(false);
    range.step();
    range.input.pointerDown(0, {640, 520});
    range.input.pointerUp(0, {640, 520});
    range.rifle->gameObject().setActive(true);
    range.run(0.3);
    EXPECT_EQ(range.rifle->shotsFired(), 0);
    EXPECT_EQ(range.rifle->ammo(), range.rifle->magazineSize);
    range.input.pointerDown(0, {640, 520});
    range.input.pointerUp(0, {640, 520});
    range.run(0.3);
    EXPECT_EQ(range.rifle->shotsFired(), 1) << "the next click fires";
}

TEST(ThirdPersonCamera, LooksOverTheRightShoulderWhileHeAims) {
    Armed armed;
    armed.run(1.0);
    const glm::vec3 head = armed.feet() + glm::vec3(0.0f, 1.75f, 0.0f);
    const glm::vec3 eye = armed.eye->transform().position(), forward = armed.eye->transform().forward();
    EXPECT_TRUE(armed.follow->isAiming());
    EXPECT_GT(eye.x, 0.5f); // facing +z, his right is +x
    // The crosshair's line of sight passes clear of his head.
    const glm::vec3 toHead = head - eye;
    EXPECT_GT(glm::length(toHead - forward * glm::dot(toHead, forward)), 0.35f);

    armed.rifle->gameObject().setActive(false);
    armed.run(1.0);
    EXPECT_FALSE(armed.follow->isAiming());
    EXPECT_NEAR(armed.eye->transform().position().x, 0.0f, 0.05f);
}

TEST(ThirdPersonCamera, AShotKicksTheViewUpAndItSettlesBackBeforeTheNextShotIsReady) {
    Armed armed;
    armed.run(1.0);
    const float rest = armed.eye->transform().forward().y;
    ASSERT_TRUE(armed.rifle->fire());
    armed.step();
    const float kicked = armed.eye->transform().forward().y;
    EXPECT_GT(kicked - rest, 0.01f); // about a degree and a half up
    armed.run(armed.rifle->fireInterval);
    EXPECT_NEAR(armed.eye->transform().forward().y, rest, 0.002f);
}

// After a lock on a target to the side, his first steps bring the camera back down the range, so that
// the keys send him on down it; a player who turns the camera himself first keeps his own view.
TEST(ThirdPersonCamera, AfterALockHisStepsEaseItBackToWhereItLookedBefore) {
    for (bool turnedByHand : {false, true}) {
        SCOPED_TRACE(turnedByHand ? "turned by hand first" : "left alone");
        Armed armed;
        armed.target("Aside", {8.0f, 1.3f, 9.0f});
        armed.run(0.5);
        const float before = armed.follow->yaw();
        armed.tap(Key::Tab);
        armed.run(0.5);
        ASSERT_NE(armed.lock->target(), nullptr);
        const float locked = armed.follow->yaw();
        EXPECT_GT(locked - before, 15.0f);
        armed.shot();
        armed.shot();
        ASSERT_EQ(armed.lock->target(), nullptr) << "the board fell, and the lock with it";
        armed.run(1.0);
        EXPECT_NEAR(armed.follow->yaw(), locked, 0.5f) << "standing still, the view stays on the target's place";
        if (turnedByHand) {
            armed.input.setGamepadLook({0.2f, 0.0f});
            armed.run(0.2);
            armed.input.setGamepadLook({0.0f, 0.0f});
        }
        const float handTurned = armed.follow->yaw();
        armed.stick({0.0f, 1.0f});
        armed.run(1.5);
        if (turnedByHand)
            EXPECT_GT(armed.follow->yaw(), handTurned - 10.0f);
        else
            EXPECT_NEAR(armed.follow->yaw(), before, 1.0f);
    }
}

// Turning the view by hand (a drag past a click's jitter, or the right stick) takes it back from the
// lock; a click that fires, with the mouse moving a few pixels, keeps it.
TEST(ThirdPersonCamera, TurningTheViewByHandLetsGoOfALockAndAClickDoesNot) {
    struct Case {
        const char* name;
        float dragPixels;
        glm::vec2 stick;
        bool keeps;
    };
    const Case cases[] = {
        {"a click with 4 px of jitter", 4.0f, {0.0f, 0.0f}, true},
        {"a drag of 60 px", 60.0f, {0.0f, 0.0f}, false},
        {"the right stick pushed", 0.0f, {0.6f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Armed armed;
        packages::Health& t = armed.target("Aside", {6.0f, 1.3f, 9.0f});
        armed.step();
        armed.tap(Key::Tab);
        armed.run(0.2);
        ASSERT_EQ(armed.lock->target(), &t);
        if (c.dragPixels > 0.0f) {
            armed.input.pointerDown(1, {900.0f, 250.0f});
            armed.step();
            armed.input.pointerMove(1, {900.0f + c.dragPixels, 250.0f});
            armed.step();
            armed.input.pointerUp(1, {900.0f + c.dragPixels, 250.0f});
        }
        armed.input.setGamepadLook(c.stick);
        armed.run(0.2);
        armed.input.setGamepadLook({0.0f, 0.0f});
        armed.step();
        EXPECT_EQ(armed.lock->target(), c.keeps ? &t : nullptr);
        EXPECT_EQ(armed.follow->lockTarget(), c.keeps ? &t.gameObject() : nullptr);
    }
}

} // namespace

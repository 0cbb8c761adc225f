// The third-person camera pulled in by walls and never inside one, and the trigger actions: offered
// by a volume, performed by the button (or by themselves), moving him to their target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "packages/character/character_motor.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/trigger_action.h"
#include "tests/character/support/soldier_scene.h"

using namespace engine;
using engine::testing::SoldierScene;

namespace {

// Drives a soldier through simulated input in a small physics scene and checks where he, his
// camera and his actions end up. Both rigs extend SoldierScene: one hangs a third-person camera on
// him, the other stands him in a trigger volume before a ledge. Tests build a fresh rig, feed it
// stick, pointer or key input, and advance the world before reading results, because input shows
// its effect only once steps have run.
struct Rig : SoldierScene {
    Rig() {
        floor();
        addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        GameObject& cam = world.object("Camera");
        camera = &cam.addComponent<packages::ThirdPersonCamera>();
        camera->target = soldier;
        step();
    }
    // Whether a point lies inside the box of that centre and size.
    static bool inside(glm::vec3 p, glm::vec3 centre, glm::vec3 size) {
        // Taking the absolute offset lets one comparison cover both faces of an axis; a point
        // exactly on a face counts as outside.
        const glm::vec3 d = glm::abs(p - centre);
        return d.x < size.x * 0.5f && d.y < size.y * 0.5f && d.z < size.z * 0.5f;
    }
    glm::vec3 cameraAt() const { return camera->transform().position(); }
    packages::ThirdPersonCamera* camera;
};

TEST(ThirdPersonCamera, StandsBehindAndAboveHimInTheOpen) {
    Rig r;
    r.step();
    // The camera's distance is measured from a pivot at its height above the feet, not from the
    // feet themselves.
    EXPECT_NEAR(glm::distance(r.cameraAt(), r.feet() + glm::vec3(0, r.camera->height, 0)), r.camera->distance, 1e-3f);
    EXPECT_LT(r.cameraAt().z, -3.0f);
    EXPECT_GT(r.cameraAt().y, r.camera->height);
}

TEST(ThirdPersonCamera, IsPulledInByABoxAndNeverEndsInsideIt) {
    struct Case {
        glm::vec3 centre, size;
    } cases[] = {
        {{0.0f, 1.5f, -2.0f}, {4.0f, 3.0f, 0.5f}},   // a wall behind him
        {{0.0f, 2.5f, -3.5f}, {4.0f, 5.0f, 2.0f}},   // a block where the camera would stand
        {{0.0f, 1.0f, -4.0f}, {0.6f, 2.0f, 0.6f}},   // a post on the line of sight
    };
    for (const auto& c : cases)
        for (float yaw : {0.0f, 20.0f, -35.0f}) {
            Rig r;
            // The box appears after the rig has already placed the camera, so the three steps must
            // both turn it and pull it in.
            r.staticBox("Box", c.centre, c.size);
            r.camera->setYaw(yaw);
            r.steps(3);
            // Growing the box by 0.2 demands a 0.1 margin on every side: the wall spans z -2.25 to
            // -1.75 and is tested as -2.35 to -1.65.
            EXPECT_FALSE(Rig::inside(r.cameraAt(), c.centre, c.size + glm::vec3(0.2f))) << c.centre.z << " yaw " << yaw;
            // Pivot distance plus pivot height is the farthest the camera can be from the feet, so
            // a wall must not push it outward.
            EXPECT_LT(glm::distance(r.cameraAt(), r.feet()), r.camera->distance + r.camera->height);
        }
}

TEST(ThirdPersonCamera, ADragOnTheRightHalfTurnsItAndTheLeftHalfDoesNot) {
    for (float x : {300.0f, 1000.0f}) {
        Rig r;
        const float before = r.camera->yaw();
        r.input.pointerDown(1, {x, 300.0f});
        r.step();
        r.input.pointerMove(1, {x + 100.0f, 300.0f});
        r.step();
        r.input.pointerUp(1, {x + 100.0f, 300.0f});
        r.step();
        // A drag turns by pixels times dragSpeed, here 100 of them; on the left half the yaw must
        // stay exactly equal.
        if (x > 640.0f) EXPECT_NEAR(r.camera->yaw(), before + 100.0f * r.camera->dragSpeed, 1e-3f);
        else EXPECT_EQ(r.camera->yaw(), before);
    }
}

TEST(ThirdPersonCamera, AControllersRightStickTurnsIt) {
    Rig r;
    const float before = r.camera->yaw();
    r.input.setGamepadLook({1.0f, 0.0f});
    r.run(0.5);
    // The tolerance is 0.03 seconds' worth of turning, which absorbs the rounding of half a second
    // to whole steps.
    EXPECT_NEAR(r.camera->yaw(), before + r.camera->lookSpeed * 0.5f, r.camera->lookSpeed * 0.03f);
}

TEST(ThirdPersonCamera, LooksFromLowerDownWhileHeCrouches) {
    Rig r;
    r.run(1.0);
    const float standing = r.cameraAt().y;
    r.soldier->setCrouching(true);
    r.run(1.0);
    EXPECT_NEAR(standing - r.cameraAt().y, r.camera->height - r.camera->crouchHeight, 0.02f);
}

// The ledge top is at y 1.5 and its face at z 2. The volume spans z 0.75 to 2.25, so he starts
// inside it at z 1.4, and the closing steps let the overlap register before a test looks for the
// offer.
struct ClimbRig : SoldierScene {
    ClimbRig() {
        floor();
        staticBox("Ledge", {0.0f, 0.75f, 3.0f}, {4.0f, 1.5f, 2.0f});
        GameObject& volume = triggerBox("ClimbZone", {0.0f, 1.0f, 1.5f}, {3.0f, 2.0f, 1.5f});
        action = &volume.addComponent<packages::TriggerAction>();
        action->actionName = "ClimbUp";
        action->duration = 1.0f;
        GameObject& top = world.object("Top");
        top.transform().setPosition({0.0f, 1.5f + packages::CharacterMotor::kSkin, 3.0f});
        action->target = &top;
        addSoldier("Soldier", {0.0f, 0.0f, 1.4f});
        steps(3);
    }
    packages::TriggerAction* action;
};

TEST(TriggerActions, AVolumeOffersItsActionAndTheButtonPerformsIt) {
    ClimbRig r;
    EXPECT_EQ(r.soldier->offeredAction(), r.action);
    r.tap(Key::E);
    EXPECT_TRUE(r.soldier->inAction());
    EXPECT_TRUE(r.soldier->animator->isTriggerSet("ClimbUp"));
    r.run(0.5);
    // Half of the one-second action has passed; an even climb would be at 0.75, so 0.6 leaves room
    // for the curve.
    EXPECT_GT(r.feet().y, 0.6f) << "climbing";
    r.run(0.7);
    EXPECT_FALSE(r.soldier->inAction());
    EXPECT_NEAR(r.feet().y, 1.5f, 0.05f) << "on the ledge";
    r.stick({0.0f, 1.0f});
    r.run(0.3);
    EXPECT_TRUE(r.soldier->isGrounded());
    EXPECT_GT(r.feet().y, 1.4f) << "he walks on from the top";
}

TEST(TriggerActions, WithoutTheButtonNothingHappensUnlessTheActionIsAutomatic) {
    for (bool automatic : {false, true}) {
        ClimbRig r;
        // He already stands in the volume when the flag changes, so an automatic action must start
        // without his entering again.
        r.action->autoAction = automatic;
        r.steps(3);
        EXPECT_EQ(r.soldier->inAction(), automatic);
    }
}

TEST(TriggerActions, LeavingTheVolumeWithdrawsTheOffer) {
    ClimbRig r;
    // Walking toward -z takes him out over the volume's near face at z 0.75.
    r.stick({0.0f, -1.0f});
    r.run(1.5);
    EXPECT_EQ(r.soldier->offeredAction(), nullptr);
    r.tap(Key::E);
    EXPECT_FALSE(r.soldier->inAction());
}

} // namespace

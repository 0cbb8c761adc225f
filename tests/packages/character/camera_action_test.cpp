// The third-person camera pulled in by walls and never inside one, and the trigger actions: offered
// by a volume, performed by the button (or by themselves), moving him to their target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "packages/character/character_motor.h"
#include "packages/character/trigger_action.h"
#include "tests/packages/character/support/camera_rig.h"

using namespace engine;
using engine::testing::SoldierScene;

namespace {

using Rig = engine::testing::CameraRig;

TEST(ThirdPersonCamera, StandsBehindAndAboveHimInTheOpen) {
    Rig r;
    r.step();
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
        {{0.0f, 2.6f, -1.5f}, {3.0f, 0.3f, 1.0f}},   // a beam overhead, behind him
        {{1.2f, 1.5f, -1.2f}, {0.4f, 3.0f, 0.4f}},   // a pillar beside his shoulder
        {{0.0f, 0.75f, -3.0f}, {4.0f, 1.5f, 2.0f}},  // a tower step he has climbed from
    };
    for (const auto& c : cases)
        for (float yaw : {0.0f, 20.0f, -35.0f}) {
            Rig r;
            r.staticBox("Box", c.centre, c.size);
            r.camera->setYaw(yaw);
            r.steps(3);
            // Growing the size by 0.2 leaves 0.1 on each side: the first wall, z from -2.25 to
            // -1.75, is tested as z from -2.35 to -1.65.
            EXPECT_FALSE(Rig::inside(r.cameraAt(), c.centre, c.size + glm::vec3(0.2f))) << c.centre.z << " yaw " << yaw;
            // In before the box: nothing of it stands between the camera and his head.
            const glm::vec3 head = r.feet() + glm::vec3(0.0f, r.camera->height, 0.0f);
            // Samples the line every twentieth of its length, against the box at its true size:
            // the line may pass closer than the 0.1 margin kept for the camera itself.
            for (float share = 0.0f; share <= 1.0f; share += 0.05f)
                EXPECT_FALSE(Rig::inside(glm::mix(head, r.cameraAt(), share), c.centre, c.size)) << c.centre.z << " yaw " << yaw;
            // The longest the arm could make it: height up to the pivot plus the full distance out
            // from there, by the triangle inequality. A camera thrown clear over a box would break
            // this.
            EXPECT_LT(glm::distance(r.cameraAt(), r.feet()), r.camera->distance + r.camera->height);
        }
}

TEST(ThirdPersonCamera, BackedIntoAWallOrAFenceCornerItRisesToLookDownOnHimInsteadOfSittingInHisHelmet) {
    struct Case {
        const char* name;
        std::vector<std::pair<glm::vec3, glm::vec3>> boxes; // centre, size
    } cases[] = {
        {"a fence right behind him", {{{0.0f, 0.8f, -0.6f}, {6.0f, 1.6f, 0.1f}}}},
        {"a fence's corner behind him", {{{0.0f, 0.8f, -0.6f}, {6.0f, 1.6f, 0.1f}}, {{-0.6f, 0.8f, 0.0f}, {0.1f, 1.6f, 6.0f}}}},
        {"a tower floor's wall behind him", {{{0.0f, 1.5f, -0.7f}, {4.0f, 3.0f, 0.4f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        for (const auto& [centre, size] : c.boxes) r.staticBox("Wall", centre, size);
        // A full second, since the camera comes in at once and only then rises; checked sooner, it
        // would still be close to his head.
        r.run(1.0);
        const glm::vec3 head = r.feet() + glm::vec3(0.0f, r.camera->height, 0.0f);
        EXPECT_GT(glm::distance(r.cameraAt(), head), 1.0f) << "not in his helmet";
        EXPECT_GT(r.cameraAt().y, head.y + 0.8f) << "looking down on him";
        for (const auto& [centre, size] : c.boxes) EXPECT_FALSE(Rig::inside(r.cameraAt(), centre, size + glm::vec3(0.2f)));
    }
    // Once he walks away from the wall it comes back down behind him.
    Rig r;
    r.staticBox("Wall", {0.0f, 0.8f, -0.6f}, {6.0f, 1.6f, 0.1f});
    r.run(1.0);
    r.stick({0.0f, 1.0f});
    r.run(1.5);
    r.stick({0.0f, 0.0f});
    r.run(3.0);
    // At full distance a rise of half that distance is a view from 30 degrees above the pivot (sin
    // 30 = 0.5), so anything steeper fails.
    EXPECT_LT(r.cameraAt().y, r.feet().y + r.camera->height + r.camera->distance * 0.5f);
}

TEST(ThirdPersonCamera, PulledInAsCloseAsHisHelmetItFadesHimUntilTheViewHasRisen) {
    Rig r;
    GameObject& body = r.world.object("Body", &r.soldier->gameObject());
    auto& renderer = body.addComponent<engine::MeshRenderer>();
    renderer.setMaterial(std::make_shared<engine::Material>(engine::Material{.name = "Uniform", .color = {0.2f, 0.4f, 0.2f, 1.0f}}));
    r.run(0.5);
    ASSERT_EQ(renderer.material()->color.a, 1.0f) << "whole, seen from behind";
    r.staticBox("Wall", {0.0f, 0.8f, -0.6f}, {6.0f, 1.6f, 0.1f});
    // Two or three steps: time for the pull-in, too little for the rise that the longer run below
    // waits for.
    r.run(0.05);
    ASSERT_LT(r.reach(), 0.7f) << "in at once, before the view rises";
    EXPECT_NEAR(renderer.material()->color.a, packages::ThirdPersonCamera::kFadedAlpha, 1e-4f);
    r.run(1.5);
    EXPECT_GT(r.reach(), 1.0f);
    EXPECT_EQ(renderer.material()->color.a, 1.0f) << "risen above his head, the camera sees him whole again";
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
        // A hundred units to the right add 100 * dragSpeed to the yaw. The left half is compared
        // exactly, since a drag that is ignored must leave no trace at all.
        if (x > 640.0f) EXPECT_NEAR(r.camera->yaw(), before + 100.0f * r.camera->dragSpeed, 1e-3f);
        else EXPECT_EQ(r.camera->yaw(), before);
    }
}

// A camera switched off mid-drag never sees the finger lifted; shown again, it takes a new press as a
// new drag, on the same pointer (the mouse's) as on another.
TEST(ThirdPersonCamera, ADragLetGoWhileTheCameraIsOffEndsThere) {
    for (int nextPointer : {1, 2}) {
        Rig r;
        const float before = r.camera->yaw();
        r.input.pointerDown(1, {900.0f, 300.0f});
        r.step();
        r.input.pointerMove(1, {940.0f, 300.0f});
        r.step();
        r.camera->gameObject().setActive(false);
        r.input.pointerUp(1, {1200.0f, 300.0f});
        r.step();
        r.camera->gameObject().setActive(true);
        r.input.pointerDown(nextPointer, {700.0f, 300.0f});
        r.step();
        r.input.pointerMove(nextPointer, {760.0f, 300.0f});
        r.step();
        // Only the two drags add up, 900 to 940 and 700 to 760. Had the new press carried on the
        // old drag, the jump from 940 back to 700 would count as well and leave 40 - 240 + 60 =
        // -140 in place of 100.
        EXPECT_NEAR(r.camera->yaw(), before + (40.0f + 60.0f) * r.camera->dragSpeed, 1e-3f) << "pointer " << nextPointer;
    }
}

TEST(ThirdPersonCamera, AControllersRightStickTurnsIt) {
    Rig r;
    const float before = r.camera->yaw();
    r.input.setGamepadLook({1.0f, 0.0f});
    r.run(0.5);
    // Half a second at full stick is half of lookSpeed; the tolerance is 0.03 s of turning, one
    // and a half steps of 0.02 s.
    EXPECT_NEAR(r.camera->yaw(), before + r.camera->lookSpeed * 0.5f, r.camera->lookSpeed * 0.03f);
}

TEST(ThirdPersonCamera, LooksFromLowerDownWhileHeCrouchesAndAModeChangesNothing) {
    // The game's modes (a crawl, the beam) only set his animator's bools: the camera keeps its height.
    struct Case {
        const char* name;
        void (*set)(Rig&);
        float (*pivot)(const packages::ThirdPersonCamera&);
    } cases[] = {
        {"crouching", [](Rig& r) { r.soldier->setCrouching(true); }, [](const packages::ThirdPersonCamera& c) { return c.crouchHeight; }},
        {"a zone holds his facing", [](Rig& r) { r.holds->facing = true; }, [](const packages::ThirdPersonCamera& c) { return c.height; }},
    };
    for (const Case& c : cases) {
        Rig r;
        r.run(1.0);
        const float standing = r.cameraAt().y;
        c.set(r);
        r.run(1.0);
        // pivot gives the height expected after set: crouching, the camera drops by height -
        // crouchHeight; with his facing held the pivot is height itself and the drop must be 0.
        EXPECT_NEAR(standing - r.cameraAt().y, r.camera->height - c.pivot(*r.camera), 0.02f) << c.name;
    }
}

TEST(ThirdPersonCamera, EasesBackOutOnceTheWallIsGone) {
    Rig r;
    GameObject& wall = r.staticBox("Wall", {0.0f, 1.5f, -2.0f}, {4.0f, 3.0f, 0.5f});
    r.steps(3);
    ASSERT_LT(r.reach(), 2.0f);
    wall.setActive(false);
    const float before = r.reach();
    r.step();
    EXPECT_GT(r.reach(), before);
    // One step is 0.02 s, so the arm may grow by returnSpeed * 0.02 at most; the extra 1e-3 is for
    // rounding.
    EXPECT_LE(r.reach(), before + r.camera->returnSpeed * 0.02f + 1e-3f) << "no jump back out";
    r.run(2.0);
    EXPECT_NEAR(r.reach(), r.camera->distance, 1e-3f);
}

TEST(ThirdPersonCamera, LooseBodiesAndVolumesDoNotPullItIn) {
    struct Case {
        const char* name;
        void (*add)(Rig&);
    } cases[] = {
        {"a trigger volume", [](Rig& r) { r.triggerBox("Zone", {0.0f, 2.0f, -2.5f}, {3.0f, 3.0f, 1.0f}); }},
        {"a kinematic ball", [](Rig& r) { r.ball("Ball", {0.0f, 2.2f, -2.0f}, 0.5f, true); }},
    };
    for (const Case& c : cases) {
        Rig r;
        c.add(r);
        r.steps(3);
        EXPECT_NEAR(r.reach(), r.camera->distance, 1e-3f) << c.name;
    }
}

TEST(ThirdPersonCamera, UnderALowRoofItLooksLevelFromBehindHimAndFromAboveOnceOut) {
    // A crouch tube: walls each side and a roof at 1.3 m, from 6 m behind him to 3 m ahead.
    Rig r;
    // The underside is at 1.45 - 0.15 = 1.3. The walls go up to 1.4, past it, so no gap is left
    // along the edges, and their inner faces at x -0.7 and 0.7 leave him 1.4 of width.
    r.staticBox("Roof", {0.0f, 1.45f, -1.5f}, {1.8f, 0.3f, 9.0f});
    r.staticBox("WallLeft", {-0.8f, 0.7f, -1.5f}, {0.2f, 1.4f, 9.0f});
    r.staticBox("WallRight", {0.8f, 0.7f, -1.5f}, {0.2f, 1.4f, 9.0f});
    r.soldier->setCrouching(true);
    r.run(2.0);
    EXPECT_LT(r.cameraAt().y, 1.3f) << "inside the tube, under its roof";
    EXPECT_LT(r.cameraAt().z, -3.0f) << "well behind him, not inside his head";
    r.soldier->setCrouching(false);
    // No step runs between standing up and the move, so he never stands up inside the tube, whose
    // far end is at z 3.
    r.soldier->transform().setPosition({0.0f, 0.0f, 10.0f});
    r.run(2.0);
    EXPECT_NEAR(r.reach(), r.camera->distance, 1e-3f);
    EXPECT_GT(r.cameraAt().y, r.camera->height + 0.5f) << "from above again";
}

// The see-through layer: a crouch tube round him whose walls and roof do not pull the camera in. It
// stays out behind and above, never inside a wall, and what hides him fades while he is inside.
TEST(ThirdPersonCamera, ATubeOnTheSeeThroughLayerFadesWhileHeIsInsideInsteadOfPullingItIn) {
    Rig r;
    const auto material = std::make_shared<engine::Material>(engine::Material{.name = "Tube", .color = {0.5f, 0.5f, 0.5f, 1.0f}});
    std::vector<GameObject*> tube;
    for (const auto& [name, centre, size] : {std::tuple{"Roof", glm::vec3(0.0f, 1.45f, 0.0f), glm::vec3(1.8f, 0.3f, 6.0f)},
                                             std::tuple{"WallLeft", glm::vec3(-0.8f, 0.7f, 0.0f), glm::vec3(0.2f, 1.4f, 6.0f)},
                                             std::tuple{"WallRight", glm::vec3(0.8f, 0.7f, 0.0f), glm::vec3(0.2f, 1.4f, 6.0f)}}) {
        GameObject& o = r.staticBox(name, centre, size);
        o.setLayer(packages::ThirdPersonCamera::kSeeThroughLayer);
        o.addComponent<engine::MeshRenderer>().setMaterial(material);
        tube.push_back(&o);
    }
    const auto alphaOf = [](GameObject& o) { return o.getComponent<engine::MeshRenderer>()->material()->color.a; };
    r.soldier->setCrouching(true);
    // Looking from behind, the roof hides him; from either side, the wall on that side.
    for (const auto& [yaw, hiding] : {std::pair{0.0f, 0}, std::pair{30.0f, 0}, std::pair{90.0f, 1}, std::pair{-90.0f, 2}}) {
        // hiding is an index into tube, in the order built above: 0 roof, 1 left wall, 2 right
        // wall. At yaw 90 the camera looks along +x, so it stands on the -x side, behind the left
        // wall.
        SCOPED_TRACE("yaw " + std::to_string(yaw));
        r.camera->setYaw(yaw);
        r.run(1.0);
        EXPECT_NEAR(glm::distance(r.cameraAt(), r.feet() + glm::vec3(0.0f, r.camera->crouchHeight, 0.0f)), r.camera->distance, 0.05f)
            << "not pulled in by the tube";
        for (GameObject* o : tube)
            EXPECT_FALSE(Rig::inside(r.cameraAt(), o->transform().position(), o->getComponent<engine::BoxCollider>()->size() + glm::vec3(0.2f)));
        // Only the part in the way is checked; whether the others fade too is left open.
        EXPECT_NEAR(alphaOf(*tube[static_cast<size_t>(hiding)]), packages::ThirdPersonCamera::kFadedAlpha, 1e-4f) << tube[static_cast<size_t>(hiding)]->name();
    }
    r.soldier->setCrouching(false);
    r.soldier->transform().setPosition({0.0f, 0.0f, 12.0f});
    r.run(1.0);
    for (GameObject* o : tube) EXPECT_EQ(alphaOf(*o), 1.0f) << o->name() << " shows whole once he is out";
}

// A soldier in front of a ledge 1.5 high, ready to climb. The ledge's face is at z 2; the volume
// reaches from z 0.75 to 2.25, so at 1.4 he stands inside it and short of the ledge. The
// one-second duration is what the timings in the tests below are counted against.
struct ClimbRig : SoldierScene {
    ClimbRig() {
        floor();
        staticBox("Ledge", {0.0f, 0.75f, 3.0f}, {4.0f, 1.5f, 2.0f});
        GameObject& volume = triggerBox("ClimbZone", {0.0f, 1.0f, 1.5f}, {3.0f, 2.0f, 1.5f});
        action = &volume.addComponent<packages::TriggerAction>();
        action->actionName = "ClimbUp";
        action->duration = 1.0f;
        GameObject& top = world.object("Top");
        // The motor holds his feet kSkin above the ground, so the target is raised by as much; set
        // flush, he would be put down closer to the ledge than the motor keeps him.
        top.transform().setPosition({0.0f, 1.5f + packages::CharacterMotor::kSkin, 3.0f});
        action->target = &top;
        addSoldier("Soldier", {0.0f, 0.0f, 1.4f});
        // Gives the volume time to offer its action, so that a test can press the button at once.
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
    // Half-way through the action; the 0.7 s after it brings the total to 1.2, past the duration
    // of 1.
    r.run(0.5);
    EXPECT_GT(r.feet().y, 0.6f) << "climbing";
    r.run(0.7);
    EXPECT_FALSE(r.soldier->inAction());
    EXPECT_NEAR(r.feet().y, 1.5f, 0.05f) << "on the ledge";
    // Walking shows that his own movement is back in charge. The ledge ends at z 4, 1 m past the
    // target, so the walk is kept to 0.3 s.
    r.stick({0.0f, 1.0f});
    r.run(0.3);
    EXPECT_TRUE(r.soldier->isGrounded());
    EXPECT_GT(r.feet().y, 1.4f) << "he walks on from the top";
}

TEST(TriggerActions, AClimbsHandsReachForTheTopBeforeThePullUpLiftsHim) {
    ClimbRig r;
    // A quarter of the one-second action is reaching: until 0.25 s he must not move. The check at
    // 0.2 falls inside that, the one at 0.5 a third of the way through the pull-up (0.25 of 0.75),
    // and 1.1 is past the end.
    r.action->reachShare = 0.25f;
    const glm::vec3 start = r.feet();
    r.tap(Key::E);
    ASSERT_TRUE(r.soldier->inAction());
    r.run(0.2);
    EXPECT_NEAR(r.feet().y, start.y, 1e-3f) << "still on the ground while his hands reach";
    EXPECT_NEAR(r.feet().z, start.z, 1e-3f);
    r.run(0.3);
    EXPECT_GT(r.feet().y, start.y + 0.3f) << "pulling himself up";
    EXPECT_LT(r.feet().y, 1.4f);
    r.run(0.6);
    EXPECT_FALSE(r.soldier->inAction());
    EXPECT_NEAR(r.feet().y, 1.5f, 0.05f) << "on the ledge";
}

TEST(TriggerActions, WithoutTheButtonNothingHappensUnlessTheActionIsAutomatic) {
    for (bool automatic : {false, true}) {
        ClimbRig r;
        r.action->autoAction = automatic;
        // Three steps are 0.06 s of a one-second action, so one that started is still running when
        // it is asked about.
        r.steps(3);
        EXPECT_EQ(r.soldier->inAction(), automatic);
    }
}

TEST(TriggerActions, LeavingTheVolumeWithdrawsTheOffer) {
    ClimbRig r;
    r.stick({0.0f, -1.0f});
    r.run(1.5);
    EXPECT_EQ(r.soldier->offeredAction(), nullptr);
    // The button is pressed after the withdrawal to show that no stale offer can still be
    // performed.
    r.tap(Key::E);
    EXPECT_FALSE(r.soldier->inAction());
}

} // namespace

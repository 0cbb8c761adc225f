// A board kept out of the camera's way: hidden (its drawing only) while the camera stands close along the
// ground, shown again only a little further off, and put back when the component goes.
#include <gtest/gtest.h>

#include "engine/logic/hide_near_camera.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sign.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Builds a sign from a post and a board, with the hiding component on the parent "FiringPoint" and
// not on the sign itself. The sign stands at x -4, z 6 and the distance is 8; the camera positions
// in the tests are chosen from these numbers.
struct HideNearCameraTest : ::testing::Test {
    TestWorld world;
    GameObject* eye = nullptr;
    GameObject* sign = nullptr;
    MeshRenderer* post = nullptr;
    BoxCollider* postCollider = nullptr;
    Sign* line = nullptr;
    HideNearCamera* hide = nullptr;

    void SetUp() override {
        eye = &world.object("Main Camera");
        eye->setTag("MainCamera");
        eye->addComponent<Camera>();
        GameObject& point = world.object("FiringPoint");
        sign = &world.object("Sign", &point);
        sign->transform().setPosition({-4.0f, 0.0f, 6.0f});
        GameObject& postObject = world.object("Post", sign);
        post = &postObject.addComponent<MeshRenderer>();
        postCollider = &postObject.addComponent<BoxCollider>();
        GameObject& board = world.object("Board", sign);
        board.transform().setLocalPosition({0.0f, 3.6f, 0.0f});
        board.addComponent<MeshRenderer>();
        line = &board.addComponent<Sign>();
        hide = &point.addComponent<HideNearCamera>();
        hide->objects = {sign};
        hide->distance = 8.0f;
    }
    // True only when the post's mesh and the board's text are both enabled, so a sign that is half
    // put back does not count as drawn.
    bool drawn() const { return post->enabled() && line->enabled(); }
    void cameraAt(glm::vec3 at) {
        eye->transform().setPosition(at);
        // The component reacts to the new position during a frame, so drawn() is meaningful only
        // after this.
        world.frame();
    }
};

TEST_F(HideNearCameraTest, HiddenOnlyWhileTheCameraStandsCloseAlongTheGround) {
    struct Case {
        const char* where;
        glm::vec3 at;
        bool drawn;
    };
    // The order matters, as each case starts from the state the one before left. At 8.5 from the
    // sign it stays hidden when the camera is leaving but stays shown when it is coming back; it
    // hides within 8 and is shown again by 9. The height is ignored: at y 9 the camera is more
    // than 8 above the sign's foot, yet its distance along the ground is 0, so the sign is hidden.
    const Case cases[] = {
        {"far back at the start", {0.0f, 2.0f, -14.0f}, true},
        {"stepped aside at the line", {-3.0f, 2.0f, 2.0f}, false},
        {"under the board, high up", {-4.0f, 9.0f, 6.0f}, false},
        {"just inside the margin going out", {-4.0f, 2.0f, 6.0f + 8.5f}, false},
        {"past the margin", {-4.0f, 2.0f, 6.0f + 9.0f}, true},
        {"just outside coming in", {-4.0f, 2.0f, 6.0f + 8.5f}, true},
        {"just inside coming in", {-4.0f, 2.0f, 6.0f + 7.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        cameraAt(c.at);
        EXPECT_EQ(drawn(), c.drawn);
        // Hiding must touch the drawing only, so the collider is checked in every case, hidden or
        // not.
        EXPECT_TRUE(postCollider->enabled()) << "whoever walks into the post still meets it";
    }
}

TEST_F(HideNearCameraTest, WhatItHidFollowsItsGoingAndNoCameraChangesNothing) {
    // This is 1 across and 4 along from the sign, about 4.1 in all and well within 8.
    cameraAt({-3.0f, 2.0f, 2.0f});
    ASSERT_FALSE(drawn());
    // No frame runs before the check, so the sign has to be restored by the disabling itself.
    hide->setEnabled(false);
    EXPECT_TRUE(drawn()) << "put back when the component goes";

    hide->setEnabled(true);
    cameraAt({-3.0f, 2.0f, 2.0f});
    ASSERT_FALSE(drawn());
    // The sign is hidden at this point on purpose: were it shown, keeping the state and showing by
    // default would look the same.
    eye->setActive(false);
    world.frame();
    EXPECT_FALSE(drawn()) << "with no camera it stays as it was";
}

} // namespace
} // namespace engine

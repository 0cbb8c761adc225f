// The bot on foot: it walks a route whatever way the camera faces (the stick is camera-relative), and
// performs the steps its points ask for: a jump clears a bar that stops a walk, a wait stands him still,
// a word it cannot read is reported and passed over, a wall in the way is told once; and it turns the
// follow camera toward where he runs, as a player drags it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/bot_input.h"
#include "app/bot/bot_route.h"
#include "packages/character/third_person_camera.h"
#include "tests/packages/character/support/soldier_scene.h"
#include "tests/support/temp_store.h"

namespace {

using engine::testing::SoldierScene;

// A soldier on a floor, the camera he walks by, and the bot.
struct Walk {
    Walk() {
        scene.floor(60.0f);
        scene.addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        camera.transform().setPosition({0.0f, 2.0f, -4.0f});
        scene.soldier->cameraRig = &camera;
    }

    app::BotRoute& route(std::vector<glm::vec3> points, std::vector<std::string> actions = {}, engine::GameObject* parent = nullptr) {
        auto& r = scene.world.object("Route", parent).addComponent<app::BotRoute>();
        r.points = std::move(points);
        r.actions = std::move(actions);
        r.radius = 0.5f;
        r.mover = &scene.soldier->gameObject();
        return r;
    }

    // Plays for `seconds` of game time; the game time at which the last point was reached, or -1.
    double play(double seconds) {
        app::Bot bot(scene.world.engine, scene.input, *store.store, [this](const std::string& line) { lines.push_back(line); });
        for (double t = 0.0; t < seconds; t += SoldierScene::kStep) {
            bot.beforeFrame();
            scene.step();
            if (reachedAt < 0.0 && !lines.empty() && lines.back().find("waypoint " + std::to_string(pointCount()) + "/") != std::string::npos)
                reachedAt = t;
        }
        return reachedAt;
    }

    size_t pointCount() { return scene.world.scene().findFirst<app::BotRoute>()->points.size(); }
    int linesWith(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    SoldierScene scene;
    engine::GameObject& camera = scene.world.object("Camera");
    engine::testing::TempStore store;
    std::vector<std::string> lines;
    double reachedAt = -1.0;
};

TEST(BotWalk, ReachesEveryPointWhicheverWayTheCameraFaces) {
    for (float yaw : {0.0f, 90.0f, 180.0f, -135.0f}) {
        SCOPED_TRACE("camera yaw " + std::to_string(yaw));
        Walk walk;
        walk.camera.transform().setLocalEulerAngles({15.0f, yaw, 0.0f});
        walk.route({{0, 0, 6}, {6, 0, 6}, {6, 0, 0}});
        ASSERT_GT(walk.play(12.0), 0.0) << ::testing::PrintToString(walk.lines);
        EXPECT_LT(glm::distance(walk.scene.feet(), glm::vec3(6, 0, 0)), 0.6f);
    }
}

// A course prefab carries its route in its own frame: wherever the level places the course, the bot
// walks the route where the course now stands.
TEST(BotWalk, ARoutesPointsAreInItsOwnFrameWhereverItIsPlaced) {
    Walk walk;
    engine::GameObject& course = walk.scene.world.object("Course");
    course.transform().setPosition({2.0f, 0.0f, 1.0f});
    course.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f}); // the course's +z runs along the world's +x
    app::BotRoute& route = walk.route({{0, 0, 4}, {-3, 0, 4}}, {}, &course);
    ASSERT_GT(walk.play(12.0), 0.0) << ::testing::PrintToString(walk.lines);
    EXPECT_LT(glm::distance(walk.scene.feet(), glm::vec3(6, 0, 4)), 0.6f) << "the last point, (-3, 0, 4) in the course, is (6, 0, 4) in the world";
    EXPECT_EQ(route.points[1], glm::vec3(-3, 0, 4)) << "the scene data stays as written";
}

TEST(BotWalk, AJumpClearsTheBarThatStopsAWalk) {
    for (const char* action : {"", "jump"}) {
        SCOPED_TRACE(std::string("action \"") + action + "\"");
        Walk walk;
        walk.scene.staticBox("Bar", {0.0f, 0.6f, 3.0f}, {3.0f, 0.12f, 0.12f});
        walk.route({{0, 0, 2}, {0, 0, 6}}, {action});
        const bool jumps = *action != '\0';
        EXPECT_EQ(walk.play(5.0) > 0.0, jumps) << ::testing::PrintToString(walk.lines);
        EXPECT_EQ(walk.scene.feet().z > 5.0f, jumps) << "at z " << walk.scene.feet().z;
    }
}

TEST(BotWalk, AWaitStandsHimStillThatLong) {
    double reached[2] = {0.0, 0.0};
    for (int waits = 0; waits < 2; ++waits) {
        Walk walk;
        walk.route({{0, 0, 2}, {0, 0, 6}}, {waits ? "wait 1.5" : ""});
        reached[waits] = walk.play(8.0);
        ASSERT_GT(reached[waits], 0.0) << ::testing::PrintToString(walk.lines);
    }
    EXPECT_NEAR(reached[1] - reached[0], 1.5, 0.2);
}

TEST(BotWalk, AWordItCannotReadIsReportedAndPassedOver) {
    Walk walk;
    walk.route({{0, 0, 2}, {0, 0, 4}}, {"hop"});
    EXPECT_GT(walk.play(5.0), 0.0);
    EXPECT_EQ(walk.linesWith("bot: error: Route point 1: unknown action \"hop\""), 1) << ::testing::PrintToString(walk.lines);
}

TEST(BotWalk, AWallInTheWayIsToldOnceAndAWaitIsNot) {
    Walk walk;
    walk.scene.staticBox("Wall", {0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 0.2f});
    walk.route({{0, 0, 1}, {0, 0, 6}}, {"wait 4"});
    EXPECT_LT(walk.play(12.0), 0.0);
    EXPECT_EQ(walk.linesWith("bot: no headway toward (0.0, 6.0) for 3 s"), 1) << ::testing::PrintToString(walk.lines);
}

TEST(BotWalk, TurnsTheFollowCameraTowardWhereHeRuns) {
    Walk walk;
    auto& follow = walk.camera.addComponent<packages::ThirdPersonCamera>();
    follow.target = walk.scene.soldier;
    walk.route({{0, 0, 4}, {12, 0, 4}});
    walk.play(4.0);
    EXPECT_NEAR(follow.yaw(), 90.0f, 10.0f) << "the camera, looking along +z at the start, looks along the second leg";
}

TEST(BotWalk, TheStickItHoldsNeverGoesPastItsEnd) {
    // A stick worked out from unit vectors may round past 1; a recording of it would not read back.
    SoldierScene scene;
    std::vector<float> fed;
    scene.input.setFeedObserver([&fed](const engine::InputEvent& e) { fed.push_back(e.value); });
    app::BotInput hands(scene.world.engine, scene.input);
    hands.holdAxes({1.0f + 1e-6f, -1.0f - 1e-6f});
    EXPECT_EQ(fed, (std::vector<float>{1.0f, -1.0f}));
}

} // namespace

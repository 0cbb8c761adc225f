// The training courses on their real scenes: wherever the way to the flag turns a corner, a yellow lane
// arrow lies on the ground at that corner pointing down the next lane, so a player who has never seen
// the course knows which way it goes on (the tower's approach is a loop of lanes side by side).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/bot_route.h"
#include "app/cli/game_runtime.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

struct Course {
    const char* scene;
    int mission;
};

void PrintTo(const Course& c, std::ostream* out) { *out << c.scene << " " << c.mission; }

// A lane arrow is the LaneArrow prefab's two yellow strokes, Left and Right, and nothing else.
bool isLaneArrow(const engine::GameObject& o) {
    return o.children().size() == 2 && o.findChild("Left") && o.findChild("Right");
}

class LaneArrows : public ::testing::TestWithParam<Course> {};

TEST_P(LaneArrows, EveryCornerOfTheWayToTheFlagHasAnArrowDownTheNextLane) {
    const Course& k = GetParam();
    engine::testing::QuietLog quiet;
    engine::testing::TempStore temp;
    const char* assets = std::getenv("BOOTCAMP_ASSETS");
    app::RuntimeOptions options;
    options.assets = assets ? assets : "assets";
    options.storeFile = temp.dir / "arrows.db";
    app::GameRuntime runtime(options);
    ASSERT_TRUE(runtime.ready()) << runtime.error();
    runtime.store().setString("ModeValue", "TrainingMode");
    runtime.store().setInt("Level_training", k.mission);
    runtime.store().setInt("tutorial", 1);
    engine::Engine& engine = runtime.engine();
    ASSERT_TRUE(engine.scenes().load(k.scene));
    engine.runFrame(1.0 / 60.0);
    const engine::Scene& scene = engine.activeScene();
    const engine::GameObject* mission = scene.findByPath("Objectives/Mission" + std::to_string(k.mission));
    ASSERT_NE(mission, nullptr);
    const app::BotRoute* route = mission->getComponentInChildren<app::BotRoute>(true);
    ASSERT_NE(route, nullptr) << "no route of the way to the flag";
    std::vector<const engine::GameObject*> arrows;
    scene.forEachObject([&](engine::GameObject& o) {
        if (o.activeInHierarchy() && isLaneArrow(o)) arrows.push_back(&o);
    });
    const auto p = route->worldPoints();
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const glm::vec3 in = p[i] - p[i - 1], out = p[i + 1] - p[i];
        const glm::vec2 a = app::ground(in), b = app::ground(out);
        // Corners of the lanes on the ground; a climb or a short step round an obstacle is no corner.
        if (std::abs(in.y) > 0.3f || std::abs(out.y) > 0.3f || glm::length(a) < 3.0f || glm::length(b) < 3.0f) continue;
        const float turn = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
        if (turn < 60.0f) continue;
        SCOPED_TRACE("the corner at " + std::to_string(p[i].x) + ", " + std::to_string(p[i].z));
        bool marked = false;
        for (const engine::GameObject* arrow : arrows) {
            const glm::vec3 at = arrow->transform().position();
            const glm::vec2 points = glm::normalize(app::ground(arrow->transform().forward()));
            marked = marked || (glm::distance(app::ground(at), app::ground(p[i])) < 6.0f && glm::dot(points, glm::normalize(b)) > 0.87f);
        }
        EXPECT_TRUE(marked) << "no arrow within 6 m pointing down the next lane";
    }
}

INSTANTIATE_TEST_SUITE_P(Training, LaneArrows,
                         ::testing::Values(Course{"GamePlay", 1}, Course{"TowerScene", 2}, Course{"GamePlay", 3}, Course{"GamePlay", 4},
                                           Course{"GamePlay", 5}, Course{"GamePlay", 6}, Course{"GamePlay", 7}, Course{"GamePlay", 8},
                                           Course{"GamePlay", 9}, Course{"GamePlay", 10}),
                         [](const auto& info) { return std::string(info.param.scene) + std::to_string(info.param.mission); });

} // namespace

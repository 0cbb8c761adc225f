// The shooting ranges as "GamePlay" places them: every target of a range holds its gate shut (a target
// the gate does not watch would let the point open with it still standing), every firing point has a
// sign that names its station in order up the lane, the gate stands past the last point, and a steel
// plate takes the three rifle hits its sign promises where a board takes two, and no sign stands on the
// walkway where a range bends.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli/game_runtime.h"
#include "engine/io/catalogue.h"
#include "engine/io/scene_files.h"
#include "engine/io/scene_reader.h"
#include "engine/logic/show_when_all_down.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sign.h"
#include "packages/combat/health.h"
#include "packages/combat/rifle.h"

namespace {

constexpr int kRanges = 10;

std::filesystem::path assetsDir() {
    const char* dir = std::getenv("BOOTCAMP_ASSETS");
    return dir ? dir : "assets";
}

struct RangeLayout : ::testing::TestWithParam<int> {
    engine::Engine engine;
    engine::Scene scene{engine, "GamePlay"};
    engine::GameObject* course = nullptr;

    void SetUp() override {
        engine::io::TypeRegistry registry;
        app::registerAllTypes(registry);
        std::vector<std::string> errors;
        auto catalogue = engine::io::Catalogue::load(assetsDir() / "catalogue.json", errors);
        ASSERT_TRUE(catalogue.has_value());
        engine::io::ReadOptions options;
        options.prefabs = engine::io::prefabFolder(assetsDir());
        ASSERT_TRUE(engine::io::readSceneFile(engine::io::sceneFilePath(assetsDir(), "GamePlay"), scene, registry, *catalogue,
                                              errors, options))
            << (errors.empty() ? "" : errors.front());
        course = scene.findByPath("ShootingRanges/Range" + std::to_string(GetParam()) + "/Course");
        ASSERT_NE(course, nullptr);
    }

    // Every object below the course, shown or hidden, that `keep` accepts.
    template <class Keep> std::vector<engine::GameObject*> below(Keep keep) {
        std::vector<engine::GameObject*> found;
        scene.forEachObject([&](engine::GameObject& o) {
            for (const engine::GameObject* p = o.parent(); p; p = p->parent())
                if (p == course) {
                    if (keep(o)) found.push_back(&o);
                    return;
                }
        });
        return found;
    }
    std::vector<engine::GameObject*> targets() {
        return below([](engine::GameObject& o) { return o.compareTag("Target") && o.getComponent<packages::Health>(); });
    }
};

TEST_P(RangeLayout, EveryTargetHoldsTheGateShut) {
    const auto* gate = course->getComponent<engine::ShowWhenAllDown>();
    ASSERT_NE(gate, nullptr);
    std::set<engine::GameObject*> watched;
    for (const auto& ref : gate->watched) watched.insert(ref.get());
    const auto all = targets();
    EXPECT_GE(all.size(), 10u) << "a range is more than a handful of targets";
    for (engine::GameObject* target : all) EXPECT_TRUE(watched.count(target)) << target->path() << " is not watched";
    EXPECT_EQ(watched.size(), all.size()) << "every watched object is a target of the range";
    ASSERT_EQ(gate->hide.size(), 1u);
    ASSERT_EQ(gate->show.size(), 1u);
    EXPECT_EQ(gate->hide[0]->name(), "Gate");
    EXPECT_EQ(gate->show[0]->name(), "ObjectivePoint");
    EXPECT_FALSE(gate->show[0]->activeSelf()) << "the point waits hidden behind the gate";
}

TEST_P(RangeLayout, EachFiringPointNamesItsStationInOrderUpTheLane) {
    float lastZ = -1e9f;
    int stations = 0;
    for (int k = 1;; ++k) {
        engine::GameObject* point = course->findChild("FiringPoint" + std::to_string(k));
        if (!point) break;
        stations = k;
        const float z = point->transform().position().z;
        EXPECT_GT(z, lastZ + 15.0f) << point->name() << " stands well up the lane from the one before";
        lastZ = z;
        auto* board = scene.findByPath(point->path() + "/Sign/Board");
        ASSERT_NE(board, nullptr) << point->name();
        const auto* sign = board->getComponent<engine::Sign>();
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->text.rfind("Station " + std::to_string(k) + ": ", 0), 0u) << point->name() << " says \"" << sign->text << '"';
        if (k > 1) {
            EXPECT_NE(course->findChild("Station" + std::to_string(k)), nullptr) << "its pieces stand under Station" << k;
        }
    }
    EXPECT_GE(stations, 3) << "every range has three firing points or more";
    EXPECT_EQ(course->findChild("Station" + std::to_string(stations + 1)), nullptr) << "a station without its firing point";
    const engine::GameObject* gate = course->findChild("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_GT(gate->transform().position().z, lastZ) << "the gate stands past the last firing point";
}

// A bend's slant runs beside the signs, never through them: a post on the walkway would stop the soldier.
TEST_P(RangeLayout, NoSignPostStandsOnTheWalkway) {
    const auto strips = below([](engine::GameObject& o) {
        return o.name() == "Strip" && o.parent() && o.parent()->name().starts_with("Walkway");
    });
    ASSERT_FALSE(strips.empty());
    const auto posts = below([](engine::GameObject& o) {
        return (o.name() == "PostLeft" || o.name() == "PostRight") && o.parent() && o.parent()->name() == "Sign";
    });
    ASSERT_FALSE(posts.empty());
    for (engine::GameObject* post : posts) {
        const glm::vec3 at = post->transform().position();
        for (engine::GameObject* strip : strips) {
            // The post's foot in the strip's own frame: the strip is a unit box scaled to the walkway.
            const glm::vec3 local = glm::inverse(strip->transform().localToWorld()) * glm::vec4(at.x, strip->transform().position().y, at.z, 1.0f);
            EXPECT_FALSE(std::abs(local.x) < 0.5f && std::abs(local.z) < 0.5f)
                << post->path() << " stands on " << strip->parent()->name();
        }
    }
}

TEST_P(RangeLayout, SteelPlatesTakeThreeHitsAndBoardsTwo) {
    const float damage = packages::Rifle{}.damage;
    for (engine::GameObject* target : targets()) {
        const auto* board = scene.findByPath(target->path() + "/Board");
        ASSERT_NE(board, nullptr) << target->path();
        const auto* renderer = board->getComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->material()) << target->path();
        const bool steel = renderer->material()->name == "Steel";
        const float hits = std::ceil(target->getComponent<packages::Health>()->maxHealth / damage);
        EXPECT_EQ(hits, steel ? 3.0f : 2.0f) << target->path();
    }
}

INSTANTIATE_TEST_SUITE_P(ShootingRanges, RangeLayout, ::testing::Range(1, kRanges + 1));

} // namespace

// The driving missions on the real "DrivingScene": each station's point counts a jeep that passes it
// at speed near the road's edge; the "back on the road" button (its R key) puts the jeep on the route
// at the last point passed, facing the next, for five seconds of the clock; the HUD's arrow points at
// the next point and the beacon stands over the station; both front wheels steer alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/game_runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/timer.h"
#include "game/vehicles/road_edge_lights.h"
#include "game/vehicles/road_route.h"
#include "game/vehicles/route_arrow.h"
#include "game/vehicles/vehicle_manager.h"
#include "packages/vehicle/vehicle_controller.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

// Driving mission N, its objective confirmed, the jeep at its start.
class DrivingMission {
public:
    explicit DrivingMission(int mission) {
        const char* assets = std::getenv("BOOTCAMP_ASSETS");
        app::RuntimeOptions options;
        options.assets = assets ? assets : "assets";
        options.storeFile = temp_.dir / "drive.db";
        runtime_ = std::make_unique<app::GameRuntime>(options);
        if (!runtime_->ready()) return;
        runtime_->store().setString("ModeValue", "DrivingMode");
        runtime_->store().setInt("Level_Driving", mission);
        engine().scenes().load("DrivingScene");
        frames(1);
        if (auto* ok = object("Canvas/ObjectiveDialouge/OkButton"))
            if (auto* button = ok->getComponent<engine::Button>()) button->click({});
        frames(2);
        road = engine().activeScene().findFirst<game::RoadRoute>();
        jeep = object("Vehicles/Player");
        car = jeep ? jeep->getComponent<packages::VehicleController>() : nullptr;
    }
    bool ready() const { return runtime_->ready() && road && jeep && car; }

    engine::Engine& engine() { return runtime_->engine(); }
    engine::Input& input() { return runtime_->input(); }
    engine::GameObject* object(const std::string& path) { return engine().activeScene().findByPath(path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame(kFrame);
    }
    float clockSeconds() {
        auto* timer = engine().activeScene().findFirst<game::Timer>();
        return timer ? timer->minutes * 60.0f + timer->seconds : -1.0f;
    }
    // The road's height under (x, z), as a wheel would find it.
    float roadUnder(glm::vec2 at) {
        auto* world = engine::physicsWorldOf(engine());
        auto hit = world ? world->raycast({at.x, 60.0f, at.y}, {0, -1, 0}, 120.0f, engine::kDefaultRaycastLayers, engine::TriggerHits::Ignore)
                         : std::nullopt;
        return hit ? hit->point.y : NAN;
    }
    // The jeep set down at (x, z) facing `heading` degrees, rolling at `speed` m/s.
    void place(glm::vec2 at, float heading, float speed) {
        jeep->transform().setPosition({at.x, roadUnder(at) + 0.75f, at.y});
        jeep->transform().setLocalEulerAngles({0.0f, heading, 0.0f});
        auto* body = jeep->getComponent<engine::RigidBody>();
        body->setVelocity(jeep->transform().forward() * speed);
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    bool completed() {
        auto* dialog = object("Canvas/FailDialouge");
        auto* text = dialog && dialog->activeInHierarchy() ? dialog->getComponentInChildren<engine::Text>() : nullptr;
        return text && text->text == "任务完成!!!";
    }

    game::RoadRoute* road = nullptr;
    engine::GameObject* jeep = nullptr;
    packages::VehicleController* car = nullptr;

private:
    engine::testing::QuietLog quiet_;
    engine::testing::TempStore temp_;
    std::unique_ptr<app::GameRuntime> runtime_;
};

float headingOf(glm::vec2 way) { return glm::degrees(std::atan2(way.x, way.y)); }

class EveryMission : public ::testing::TestWithParam<int> {};

TEST_P(EveryMission, ThePointCountsAJeepPassingAtSpeedNearTheRoadsEdge) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left edge" : "right edge");
        DrivingMission m(GetParam());
        ASSERT_TRUE(m.ready());
        const auto& points = m.road->points;
        ASSERT_GE(points.size(), 2u);
        const glm::vec2 end = ground(points.back());
        const glm::vec2 along = glm::normalize(end - ground(points[points.size() - 2]));
        const glm::vec2 right{along.y, -along.x};
        // 25 m short of the station on its leg, the jeep's flank 0.25 m inside the 8 m road's edge.
        m.place(end - along * 25.0f + right * (side * 2.9f), headingOf(along), 22.0f);
        m.frames(1);
        m.engine().activeScene().findFirst<game::VehicleManager>()->Acc_Input(1.0f);
        for (int i = 0; i < 150 && !m.completed(); ++i) m.frames(1);
        EXPECT_TRUE(m.completed()) << "the jeep ended at " << m.jeep->transform().position().x << ", " << m.jeep->transform().position().z;
    }
}

TEST_P(EveryMission, TheBeaconStandsOverTheStationsPointAndTheRouteEndsInIt) {
    DrivingMission m(GetParam());
    ASSERT_TRUE(m.ready());
    const std::string set = "Objectives/Mission" + std::to_string(GetParam());
    engine::GameObject* beacon = m.object(set + "/Beacon");
    engine::GameObject* point = m.object(set + "/ObjectivePoint");
    ASSERT_TRUE(beacon && point);
    EXPECT_TRUE(beacon->activeInHierarchy());
    EXPECT_LT(glm::distance(ground(beacon->transform().position()), ground(point->transform().position())), 0.01f);
    EXPECT_NEAR(beacon->transform().position().y, m.roadUnder(ground(point->transform().position())), 0.6f) << "standing on the road";
    const glm::vec2 off = ground(m.road->points.back()) - ground(point->transform().position());
    EXPECT_LT(std::max(std::abs(off.x), std::abs(off.y)), 6.0f) << "the route's last point lies inside the station's point, 12 m across";
    // Only this mission's beacon shows.
    for (int other = 1; other <= 10; ++other)
        if (other != GetParam()) {
            EXPECT_FALSE(m.object("Objectives/Mission" + std::to_string(other) + "/Beacon")->activeInHierarchy());
        }
}

INSTANTIATE_TEST_SUITE_P(Driving, EveryMission, ::testing::Range(1, 11));

TEST(RoadRecovery, TheRKeyPutsTheJeepBackAtTheLastPointPassedFacingTheNextForFiveSeconds) {
    DrivingMission m(1);
    ASSERT_TRUE(m.ready());
    const auto& points = m.road->points;
    ASSERT_GE(points.size(), 3u);
    const auto pressR = [&] {
        m.input().keyDown(engine::Key::R);
        m.frames(1);
        m.input().keyUp(engine::Key::R);
        m.frames(1);
    };
    // Before any point: back at the start, facing the first point.
    m.place({40.0f, 200.0f}, 120.0f, 6.0f);
    m.frames(10);
    EXPECT_EQ(m.road->passed(), 0u) << "40 m off the first leg passes nothing";
    pressR();
    const glm::vec2 start = ground(m.object("StartMarkers/Start1")->transform().position());
    EXPECT_LT(glm::distance(ground(m.jeep->transform().position()), start), 0.3f);
    EXPECT_NEAR(headingOf(ground(m.jeep->transform().forward())), headingOf(ground(points[0]) - start), 1.0f);

    // Past the first bend and well off the road, rolling and turned away: back at the bend, at rest.
    m.place(ground(points[0]) + glm::vec2(0.0f, -6.0f), 26.0f, 8.0f);
    m.frames(30);
    ASSERT_EQ(m.road->passed(), 1u);
    m.place(ground(points[0]) + glm::vec2(60.0f, 30.0f), 200.0f, 9.0f);
    m.frames(5);
    const float before = m.clockSeconds();
    const float road = m.roadUnder(ground(points[0]));
    pressR();
    EXPECT_NEAR(m.clockSeconds(), before - 5.0f, 1.01f) << "five seconds off the clock";
    EXPECT_LT(glm::distance(ground(m.jeep->transform().position()), ground(points[0])), 0.3f);
    EXPECT_NEAR(headingOf(ground(m.jeep->transform().forward())), headingOf(ground(points[1]) - ground(points[0])), 1.0f);
    m.frames(60);
    EXPECT_LT(m.car->speed(), 0.5f);
    EXPECT_GT(m.jeep->transform().up().y, 0.98f) << "on its wheels";
    EXPECT_NEAR(m.jeep->transform().position().y - road, 0.6f, 0.25f) << "on the road";
    EXPECT_EQ(m.road->passed(), 1u) << "it still counts the bend passed";
}

TEST(RoadRecovery, TheHillsRecoveryLandsOnTheSlopesRoadNotUnderIt) {
    DrivingMission m(7);
    ASSERT_TRUE(m.ready());
    const auto& points = m.road->points;
    // Well up the hill, then off its side.
    const size_t bend = points.size() / 2;
    for (size_t i = 0; i <= bend; ++i) {
        m.place(ground(points[i]), 0.0f, 0.0f);
        m.frames(2);
    }
    ASSERT_EQ(m.road->passed(), bend + 1);
    m.place(ground(points[bend]) + glm::vec2(-30.0f, 0.0f), 90.0f, 0.0f);
    m.frames(2);
    const float road = m.roadUnder(ground(points[bend]));
    ASSERT_GT(road, 1.0f) << "the bend is up the hill";
    m.engine().activeScene().findFirst<game::RouteArrow>()->BackOnRoad();
    m.frames(60);
    const glm::vec3 at = m.jeep->transform().position();
    EXPECT_LT(glm::distance(ground(at), ground(points[bend])), 0.5f);
    EXPECT_NEAR(at.y - road, 0.6f, 0.25f);
    EXPECT_GT(m.jeep->transform().up().y, 0.9f);
}

TEST(RouteArrowDial, PointsAtTheNextPointAsTheViewOnTheScreenSeesIt) {
    DrivingMission m(1);
    ASSERT_TRUE(m.ready());
    auto* arrow = m.engine().activeScene().findFirst<game::RouteArrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->gameObject().name(), "RouteArrow");
    auto* camera = engine::Camera::main(m.engine());
    ASSERT_NE(camera, nullptr);
    auto* head = arrow->dots.back().get()->getComponent<engine::RectTransform>();
    const auto& points = m.road->points;
    struct Pose {
        glm::vec2 at;
        float heading;
    };
    const glm::vec2 start = ground(m.jeep->transform().position());
    float widestLag = 0.0f;
    for (Pose pose : {Pose{start, 0.0f}, Pose{start, 90.0f}, Pose{start, -45.0f}, Pose{ground(points[0]) + glm::vec2(0, -2), 0.0f},
                      Pose{ground(points[1]) + glm::vec2(2, 1), 180.0f}}) {
        SCOPED_TRACE("heading " + std::to_string(pose.heading));
        m.place(pose.at, pose.heading, 0.0f);
        m.frames(2);
        // The dial reads the view before the camera moves on in this frame's late update.
        const float view = headingOf(ground(camera->gameObject().transform().forward()));
        m.frames(1);
        const glm::vec2 to = m.road->nextPoint() - ground(m.jeep->transform().position());
        const float expected = std::remainder(headingOf(to) - view, 360.0f);
        EXPECT_NEAR(std::remainder(arrow->bearing() - expected, 360.0f), 0.0f, 1.0f);
        widestLag = std::max(widestLag, std::abs(std::remainder(view - headingOf(ground(m.jeep->transform().forward())), 360.0f)));
        // The dial's head sits on its rim at that bearing; up the screen is straight into it.
        const glm::vec2 way{std::sin(glm::radians(expected)), -std::cos(glm::radians(expected))};
        EXPECT_LT(glm::distance(head->offset, way * arrow->radius), 1.0f);
    }
    // The camera swings round behind a turned jeep with a lag: the dial went by the view, not the nose.
    EXPECT_GT(widestLag, 20.0f);
    EXPECT_GE(m.road->passed(), 2u);
    auto* label = m.object("Canvas/GeneralCAnvas/DrivingHud/RouteArrow/Distance")->getComponent<engine::Text>();
    EXPECT_EQ(label->text.substr(label->text.size() - 2), " m");
    auto* speed = m.object("Canvas/GeneralCAnvas/DrivingHud/Speed")->getComponent<engine::Text>();
    EXPECT_EQ(speed->text, "0 km/h");
}

TEST(RoadPoints, ABendCutOrSwungWideIsPassedAndALaterLegsRoadSkipsOn) {
    struct Case {
        const char* what;
        int mission;
        // Where the jeep is set down in turn, as offsets from route points: {point, along the leg
        // into it, to the right of that leg} (metres).
        std::vector<std::array<float, 3>> path;
        size_t passed;
    };
    const std::vector<Case> cases = {
        {"across the first bend's inside, 16 m from its point", 1, {{0, 0, 0}, {1, 8, 14}}, 2},
        {"straight on past the first bend", 1, {{0, 0, 0}, {1, 15, 0}}, 2},
        {"short of the first bend, beside its leg", 1, {{0, 0, 0}, {1, -20, 3}}, 1},
        {"round the hill road's first hairpin wide and down between its legs", 7, {{0, 0, 0}, {1, -12, 24}}, 2},
        {"on the grass between the hairpin's legs", 7, {{0, 0, 0}, {1, 0, 0}, {2, -36, 0}, {2, -36, -12}}, 2},
        {"across the grass onto the leg after the hairpin", 7, {{0, 0, 0}, {1, 0, 0}, {2, -36, 0}, {2, -36, -24}}, 4},
        {"across the grass onto the last leg, the station ahead", 7, {{0, 0, 0}, {1, 0, 0}, {8, -81, 0}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivingMission m(c.mission);
        ASSERT_TRUE(m.ready());
        const auto& points = m.road->points;
        for (const auto& [index, along, right] : c.path) {
            const auto i = static_cast<size_t>(index);
            const glm::vec2 point = ground(points[i]);
            const glm::vec2 from = ground(i == 0 ? m.road->start.get()->transform().position() : points[i - 1]);
            const glm::vec2 leg = glm::length(point - from) > 0.0f ? glm::normalize(point - from) : glm::vec2(0.0f, 1.0f);
            const glm::vec2 at = point + leg * along + glm::vec2(leg.y, -leg.x) * right;
            m.place(at, headingOf(leg), 0.0f);
            m.frames(2);
        }
        EXPECT_EQ(m.road->passed(), c.passed);
    }
}

// At dusk (mission 3) and at night (the hill road) the road is lined with glowing posts just off both
// edges, standing on the ground; a mission driven by day has none.
TEST(RoadEdgeLights, LineTheRoadsDrivenAtDuskAndAtNightOnBothEdgesOffTheAsphalt) {
    for (int mission : {1, 3, 7}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        DrivingMission m(mission);
        ASSERT_TRUE(m.ready());
        auto* lights = m.engine().activeScene().findFirst<game::RoadEdgeLights>();
        if (mission == 1) {
            EXPECT_EQ(lights, nullptr);
            continue;
        }
        ASSERT_NE(lights, nullptr);
        std::vector<glm::vec2> way{ground(m.road->start.get()->transform().position())};
        for (const glm::vec3& p : m.road->points) way.push_back(ground(p));
        float length = 0.0f;
        for (size_t i = 1; i < way.size(); ++i) length += glm::distance(way[i - 1], way[i]);
        // Both edges, about one post every spacing along the lit legs.
        EXPECT_GT(lights->posts(), static_cast<int>(length / lights->spacing));
        ASSERT_EQ(lights->gameObject().children().size(), static_cast<size_t>(lights->posts()));
        for (const auto& post : lights->gameObject().children()) {
            const glm::vec3 at = post->transform().position();
            float nearest = 1e9f;
            for (size_t i = 1; i < way.size(); ++i) {
                const glm::vec2 a = way[i - 1], b = way[i];
                const float t = std::clamp(glm::dot(ground(at) - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::distance(ground(at), a + (b - a) * t));
            }
            EXPECT_GT(nearest, 4.2f) << post->name() << " stands on the road";
            EXPECT_LT(nearest, 5.5f) << post->name() << " stands away from the road";
            EXPECT_NEAR(at.y - post->transform().localScale().y * 0.5f, m.roadUnder(ground(at)), 0.05f) << post->name();
        }
    }
}

TEST(JeepSteering, BothFrontWheelsFollowTheSteeringAtItsRate) {
    DrivingMission m(1);
    ASSERT_TRUE(m.ready());
    m.input().keyDown(engine::Key::D);
    m.frames(6); // a tenth of a second
    m.input().keyUp(engine::Key::D);
    auto wheel = [&](const char* name) { return m.object(std::string("Vehicles/Player/") + name)->getComponent<engine::WheelCollider>(); };
    EXPECT_GT(wheel("WheelFL")->steerAngle(), 1.0f);
    EXPECT_LT(wheel("WheelFL")->steerAngle(), m.car->lowSpeedSteerAngle * 0.5f) << "not at full lock after a tenth of a second";
    EXPECT_FLOAT_EQ(wheel("WheelFL")->steerAngle(), wheel("WheelFR")->steerAngle());
}

} // namespace

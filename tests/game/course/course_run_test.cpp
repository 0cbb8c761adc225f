// The training courses as their prefabs lay them out: a running soldier follows each course's lane from
// the player's start to its end, jumping the hurdles and taking the crouch button at each tube, as a good
// player does. The animator shows each obstacle's mode on once per obstacle, in the order of the course
// and off again at the end, and the run takes 40 to 70 % of the mission's four minutes.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "game/course/crouch_tube.h"
#include "game/course/pipe_anim.h"
#include "packages/character/third_person_controller.h"
#include "tests/game/course/kit_fixture.h"

namespace game::testing {
namespace {

constexpr float kLine = pipeAnim::kSideWaysLineZ;
constexpr double kStepSeconds = 0.02;
constexpr double kLimitSeconds = 240.0;

// How often a bool of the animator went on, and when it first did (frames; -1 never).
struct Spans {
    int count = 0;
    long first = -1;
    bool onAtEnd = false;
};

Spans spansOf(const engine::Animator& animator, const char* name) {
    Spans s;
    bool on = false;
    for (const auto& change : animator.historyOf(name)) {
        const bool now = change.value != 0.0f;
        if (now && !on) {
            ++s.count;
            if (s.first < 0) s.first = static_cast<long>(change.frame);
        }
        on = now;
    }
    s.onAtEnd = on;
    return s;
}

// The soldier running a course: the stick full toward each point in turn, a jump before each hurdle
// and a press of each tube's crouch button once it lights up.
struct CourseRunner {
    Kit& c;
    std::vector<glm::vec3> hurdles;
    std::vector<engine::Button*> crouchButtons;
    long steps = 0;

    explicit CourseRunner(Kit& kit) : c(kit) {
        kit.world().forEachObject([&](engine::GameObject& o) {
            if (o.name() == "Bar" && o.parent() && o.parent()->name().rfind("Hurdle", 0) == 0) hurdles.push_back(o.transform().position());
        });
        for (auto* tube : kit.world().findAll<CrouchTubes>(true)) crouchButtons.push_back(tube->gameObject().getComponent<engine::Button>());
    }

    void actOnTheWay(glm::vec2 heading) {
        auto& soldier = *c.player->character();
        const glm::vec2 feet(c.feet().x, c.feet().z);
        for (glm::vec3 h : hurdles) {
            const glm::vec2 to = glm::vec2(h.x, h.z) - feet;
            const float ahead = glm::dot(to, heading);
            const float aside = std::abs(to.x * heading.y - to.y * heading.x);
            if (ahead > 1.2f && ahead < 1.9f && aside < 1.3f && soldier.isGrounded()) soldier.JumpButton();
        }
        for (auto* button : crouchButtons)
            if (button && button->enabled() && !c.player->Crouching_bool) button->onClick.invoke();
    }

    bool runTo(glm::vec2 to) {
        return c.walkUntil(
            [&] {
                const glm::vec2 way = to - glm::vec2(c.feet().x, c.feet().z);
                if (glm::length(way) < 0.25f) return true;
                const glm::vec2 heading = glm::normalize(way);
                c.stick(heading.x, heading.y);
                actOnTheWay(heading);
                ++steps;
                return false;
            },
            12000);
    }

    // Runs the whole path; false, with a failure naming the place, where he got stuck.
    bool run(const std::vector<glm::vec2>& path) {
        for (glm::vec2 p : path)
            if (!runTo(p)) {
                ADD_FAILURE() << "stuck at " << c.feet().x << ", " << c.feet().z << " on the way to " << p.x << ", " << p.y;
                return false;
            }
        c.stick(0.0f, 0.0f);
        c.step(3);
        return true;
    }

    double seconds() const { return static_cast<double>(steps) * kStepSeconds; }
};

struct ModeCount {
    const char* bool_;
    int obstacles;
};

struct CourseCase {
    const char* prefab;
    std::vector<glm::vec2> path; // from the player's start to the objective point
    std::vector<ModeCount> modes; // in the order the course first asks for them
};

void PrintTo(const CourseCase& k, std::ostream* out) { *out << k.prefab; }

class CourseRun : public ::testing::TestWithParam<CourseCase> {};

TEST_P(CourseRun, EachObstacleGivesItsModeInTurnAndTheRunTakesAGoodShareOfTheLimit) {
    const CourseCase& k = GetParam();
    Kit c;
    c.prefab(k.prefab);
    c.soldier();
    // His own animator's states, which carry the pace of each mode.
    c.soldierObject->getComponent<engine::Animator>()->controller = c.catalogue->find<engine::AnimatorController>("Soldier");
    c.wirePlayer();
    CourseRunner runner(c);
    ASSERT_TRUE(runner.run(k.path));
    std::cout << k.prefab << ": a running soldier needs " << runner.seconds() << " s\n";
    EXPECT_GE(runner.seconds(), 0.4 * kLimitSeconds);
    EXPECT_LE(runner.seconds(), 0.7 * kLimitSeconds);

    const auto& animator = *c.soldierObject->getComponent<engine::Animator>();
    long before = -1;
    for (const auto& [name, obstacles] : k.modes) {
        SCOPED_TRACE(name);
        const Spans s = spansOf(animator, name);
        EXPECT_EQ(s.count, obstacles) << "on once per obstacle";
        EXPECT_GT(s.first, before) << "first on after the mode the course asked for before";
        EXPECT_FALSE(s.onAtEnd);
        before = s.first;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Training, CourseRun,
    ::testing::Values(
        CourseCase{"Course3", {{0, 50}, {60, 50}, {60, 92}, {-40, 92}, {-40, 62}}, {{"crawl_", 3}, {"IsCrouching", 3}}},
        CourseCase{"Course4", {{0, 80}, {80, 80}, {80, -20}, {20, -20}}, {{"balance_", 4}, {"Swim_", 3}}},
        CourseCase{"Course5", {{0, 30}, {-60, 30}, {-60, kLine}, {10, kLine}, {10, -55}}, {{"pipe_down_", 4}, {"pipe_hori_", 2}}}),
    [](const auto& info) { return std::string(info.param.prefab); });

// Mission 6 pushes six crates onto their stops, stepping round each stop to go on, and runs over both
// hazard plates, which drain the one energy bar of the course.
TEST(CourseRunSix, EveryCrateReachesItsStopAndRunningKeepsEnergy) {
    Kit c;
    c.prefab("Course6");
    c.soldier();
    c.soldierObject->getComponent<engine::Animator>()->controller = c.catalogue->find<engine::AnimatorController>("Soldier");
    CourseRunner runner(c);
    const std::vector<glm::vec2> path = {
        {0, 50},    {17, 50},   {17, 51.7f}, {19.8f, 51.7f}, {20.5f, 50}, {35, 50},  {35, 51.7f}, {37.8f, 51.7f},
        {38.5f, 50}, {51, 50},   {51, 51.7f}, {53.8f, 51.7f}, {54.5f, 50}, {60, 50},  {60, 90},    {35, 90},
        {35, 91.7f}, {32.2f, 91.7f}, {31.5f, 90}, {-5, 90}, {-5, 91.7f}, {-7.8f, 91.7f}, {-8.5f, 90}, {-30, 90},
        {-30, 50},  {-28.3f, 50}, {-28.3f, 47.2f}, {-30, 46.5f}, {-30, -30}, {20, -30}};
    ASSERT_TRUE(runner.run(path));
    std::cout << "Course6: a running soldier needs " << runner.seconds() << " s\n";
    EXPECT_GE(runner.seconds(), 0.4 * kLimitSeconds);
    EXPECT_LE(runner.seconds(), 0.7 * kLimitSeconds);

    for (auto* crate : c.world().findAll<engine::RigidBody>()) {
        SCOPED_TRACE(crate->gameObject().path());
        EXPECT_TRUE(crate->isKinematic()) << "stopped where it stands";
    }
    const float fill = c.at("Course6/EnergyHazard1/EnergyCanvas/EnergyBar/Fill").transform().localScale().x;
    EXPECT_LT(fill, 0.6f) << "both plates drain the same bar";
    EXPECT_GT(fill, 0.1f);
    EXPECT_FALSE(c.shown(c.at("Course6/EnergyHazard2/EnergyCanvas")));
}

// A fall from mission 4's first beam lands him in the ditch; the fences and the wings at the far deck
// keep him from walking on there, and the steps beside the near deck take him back up to try again.
TEST(CourseRunFour, AFallFromTheBeamLandsInTheDitchAndTheStepsLeadBack) {
    Kit c;
    c.prefab("Course4");
    c.soldier({1.6f, 0.0f, 15.0f});
    c.soldierObject->getComponent<engine::Animator>()->controller = c.catalogue->find<engine::AnimatorController>("Soldier");
    c.step(5);
    EXPECT_FALSE(c.walkTo(1.6f, 22.0f, 1.0f, 400)) << "the wing at the far deck holds him in the ditch";
    EXPECT_LT(c.feet().z, 19.6f);
    for (const glm::vec2 p : {glm::vec2(2.4f, 12.5f), glm::vec2(2.4f, 11.25f)})
        ASSERT_TRUE(c.walkTo(p.x, p.y, 1.0f)) << "stuck at " << c.feet().x << ", " << c.feet().y << ", " << c.feet().z;
    ASSERT_TRUE(c.walkTo(0.0f, 11.25f, 1.0f)) << "stuck at " << c.feet().x << ", " << c.feet().y << ", " << c.feet().z;
    EXPECT_NEAR(c.feet().y, 1.0f, 0.05f) << "up on the deck before the beam";
    bool balanced = false;
    ASSERT_TRUE(c.walkUntil([&] {
        c.stick(0.0f, 1.0f);
        balanced = balanced || c.player->balanceMode();
        return c.feet().z > 26.0f;
    })) << "stuck at " << c.feet().z;
    EXPECT_TRUE(balanced);
}

} // namespace
} // namespace game::testing

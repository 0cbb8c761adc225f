// Animator parameters: set every step, recorded only when they change; kinds kept apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sets "crawl_" in each fixed step from a flag, as a controller's animator update does.
struct CrawlSetter : Behaviour {
    bool crawling = false;
    void fixedUpdate() override { getComponent<Animator>()->setBool("crawl_", crawling); }
};

std::vector<float> values(const std::vector<ParameterChange>& changes) {
    std::vector<float> out;
    for (const auto& c : changes) out.push_back(c.value);
    return out;
}

TEST(Animator, ABoolSetEveryStepIsRecordedOnlyWhenItChanges) {
    TestWorld world;
    GameObject& soldier = world.object("Soldier");
    auto& animator = soldier.addComponent<Animator>();
    auto& setter = soldier.addComponent<CrawlSetter>();
    world.frames(10, 0.02);
    EXPECT_THAT(animator.history(), IsEmpty()) << "false from the start is no change";
    setter.crawling = true;
    world.frames(10, 0.02);
    setter.crawling = false;
    world.frames(10, 0.02);
    EXPECT_THAT(values(animator.historyOf("crawl_")), ElementsAre(1.0f, 0.0f));
    EXPECT_NEAR(animator.history()[0].gameTime, 0.22, 1e-6) << "the step after the flag changed";
    EXPECT_FALSE(animator.getBool("crawl_"));
}

TEST(Animator, KindsStayApartAndAMismatchIsAnError) {
    TestWorld world;
    auto& animator = world.object("Soldier").addComponent<Animator>();
    animator.setFloat("speed", 2.5f);
    animator.setInteger("weapon", 3);
    animator.setTrigger("jump");
    LogCapture log;
    animator.setBool("speed", true);
    EXPECT_TRUE(log.contains("has \"speed\" as a float parameter, not a bool"));
    EXPECT_EQ(animator.getFloat("speed"), 2.5f);
    EXPECT_EQ(animator.getInteger("weapon"), 3);
    EXPECT_TRUE(animator.isTriggerSet("jump"));
    animator.resetTrigger("jump");
    EXPECT_FALSE(animator.isTriggerSet("jump"));
    EXPECT_FALSE(animator.getBool("missing"));
    EXPECT_FALSE(animator.hasParameter("missing"));
    EXPECT_EQ(animator.history().size(), 4u) << "speed, weapon, jump set, jump reset";
}

// With a controller, its parameters are the only ones: a name it lacks (a typo, a renamed parameter)
// is said once and never kept, before the animator starts and after.
TEST(Animator, ANameTheControllerLacksIsOneErrorAndNoParameter) {
    TestWorld world;
    auto& animator = world.object("Soldier").addComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Speed", ParameterKind::Float, 0.0f}};
    animator.controller = controller;
    LogCapture log;
    animator.setBool("Crawl_", true);
    world.frames(2, 0.02);
    animator.setBool("Crawl_", false);
    animator.setTrigger("Crawl_");
    animator.setFloat("Speed", 3.0f);
    EXPECT_EQ(log.count("has no parameter \"Crawl_\" in its controller"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(animator.hasParameter("Crawl_"));
    EXPECT_EQ(animator.getFloat("Speed"), 3.0f);
    EXPECT_THAT(animator.history(), ::testing::SizeIs(1)) << "only Speed changed";
}

} // namespace

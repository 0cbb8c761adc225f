// StartFacing: a course's start marker turns the soldier to its own facing when the course is switched on;
// the walk down the first lane itself is the training_start_faces_the_first_lane scenario.
#include <gtest/gtest.h>

#include "game/course/start_facing.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

glm::vec3 facingOf(engine::GameObject& o) { return o.transform().forward(); }

TEST(StartFacing, TheSoldierTakesTheMarkersFacingWhenItsCourseIsShown) {
    CourseFixture c;
    engine::GameObject& soldier = c.soldier();
    engine::GameObject& course = c.thing("Course9");
    course.setActive(false);
    engine::GameObject& start = c.thing("Start", &course);
    start.transform().setLocalEulerAngles({0.0f, 270.0f, 0.0f});
    start.addComponent<StartFacing>().player = &soldier;
    EXPECT_NEAR(facingOf(soldier).z, 1.0f, 1e-4f);
    course.setActive(true);
    EXPECT_NEAR(facingOf(soldier).x, -1.0f, 1e-4f);
    EXPECT_NEAR(facingOf(soldier).z, 0.0f, 1e-4f);
}

TEST(StartFacing, WithoutItsPlayerItTurnsNothingAndSaysSo) {
    CourseFixture c;
    engine::GameObject& start = c.thing("Start");
    start.setActive(false);
    start.addComponent<StartFacing>();
    start.setActive(true);
    EXPECT_TRUE(c.log.contains("Start: the field player refers to nothing"));
}

} // namespace
} // namespace game::testing

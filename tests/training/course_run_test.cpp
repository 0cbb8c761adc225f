// The whole course of "GamePlay" as the TrainingCourse prefab lays it out: the soldier walks it with the
// stick, presses the crouch button at the tube, and the animator's history shows each mode switching
// on and then off, one obstacle after the other.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/training/pipe_anim.h"
#include "tests/training/kit_fixture.h"

namespace game::testing {
namespace {

// When a bool of the animator first went on and last went off (frames), or -1.
struct Span {
    long on = -1;
    long off = -1;
};

Span spanOf(const engine::Animator& animator, const char* name) {
    Span s;
    for (const auto& change : animator.historyOf(name)) {
        if (change.value != 0.0f && s.on < 0) s.on = static_cast<long>(change.frame);
        if (change.value == 0.0f && s.on >= 0) s.off = static_cast<long>(change.frame);
    }
    return s;
}

TEST(CourseRun, EachObstacleSwitchesItsModeOnAndOffInTheOrderOfTheCourse) {
    Kit c;
    c.prefab("TrainingCourse");
    c.soldier({0.0f, 0.0f, -1.0f});
    c.wirePlayer();
    auto& animator = *c.soldierObject->getComponent<engine::Animator>();
    const auto walk = [&](float x, float z) {
        EXPECT_TRUE(c.walkTo(x, z)) << "stuck at " << c.feet().x << ", " << c.feet().z << " on the way to " << x << ", " << z;
    };

    walk(0.0f, -6.6f); // before the crouch tube
    c.at("TrainingCourse/CrouchTube/CrouchCanvas/CrouchButton").getComponent<engine::Button>()->onClick.invoke();
    walk(0.0f, -16.0f);  // through the tube
    walk(0.0f, -28.0f);  // under the wire
    walk(0.0f, -49.0f);  // up the ramp, over the beam, down again
    walk(0.0f, -61.5f);  // along the push pipe
    walk(0.0f, pipeAnim::kSideWaysLineZ);
    walk(10.5f, pipeAnim::kSideWaysLineZ); // shuffled along the sideways pipe, out of its exit
    walk(24.0f, pipeAnim::kSideWaysLineZ); // through the water
    c.step(3);

    const Span crouch = spanOf(animator, "IsCrouching");
    const Span crawl = spanOf(animator, "crawl_");
    const Span beam = spanOf(animator, "balance_");
    const Span push = spanOf(animator, "pipe_down_");
    const Span sideways = spanOf(animator, "pipe_hori_");
    const Span swim = spanOf(animator, "Swim_");
    const std::vector<std::pair<const char*, Span>> order = {
        {"IsCrouching", crouch}, {"crawl_", crawl}, {"balance_", beam}, {"pipe_down_", push}, {"pipe_hori_", sideways}, {"Swim_", swim}};
    long before = -1;
    for (const auto& [name, span] : order) {
        SCOPED_TRACE(name);
        EXPECT_GT(span.on, before) << "on after the previous mode went off";
        EXPECT_GT(span.off, span.on) << "off again after the obstacle";
        before = span.off;
    }
    EXPECT_FALSE(animator.getBool("pip_up_"));
}

} // namespace
} // namespace game::testing

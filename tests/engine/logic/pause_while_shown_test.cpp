// A panel that stops game time while it is read: shown, the clock holds; hidden, the clock runs at the
// scale it ran at before, so one shown over a pause leaves the pause in place.
#include <gtest/gtest.h>

#include "engine/logic/pause_while_shown.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

TEST(PauseWhileShown, HoldsGameTimeWhileShownAndGivesBackTheScaleItFound) {
    const float scalesBefore[] = {1.0f, 0.0f, 0.5f};
    for (float before : scalesBefore) {
        SCOPED_TRACE(before);
        TestWorld world;
        GameObject& panel = world.object("HelpPanel");
        panel.setActive(false);
        panel.addComponent<PauseWhileShown>();
        world.engine.time().setTimeScale(before);
        world.frame();
        panel.setActive(true);
        const double shownAt = world.engine.time().time();
        world.runFor(2.0);
        EXPECT_EQ(world.engine.time().timeScale(), 0.0f);
        EXPECT_EQ(world.engine.time().time(), shownAt);
        panel.setActive(false);
        EXPECT_EQ(world.engine.time().timeScale(), before);
    }
}

} // namespace
} // namespace engine

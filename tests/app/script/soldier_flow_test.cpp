// The soldier's scenario run on the real "GamePlay" scene: after the walk, jump, roll and sprint of
// its script, his animator's state history shows each move, in the order he made them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "tests/app/script/scenario_flow.h"

namespace {

TEST(SoldierFlow, TheScenarioWalksRunsJumpsAndRollsThroughTheAnimatorStates) {
    app::testing::ScenarioFlow flow("soldier_walk_jump_roll_sprint.script");
    EXPECT_EQ(flow.play(), 0);
    auto& runtime = flow.runtime();
    auto* player = runtime.engine().findActiveObject("Player");
    ASSERT_NE(player, nullptr);
    auto* animator = player->getComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    std::vector<std::string> states;
    for (const auto& s : animator->stateHistory()) states.push_back(s.state);
    auto firstOf = [&](const std::string& name) { return std::find(states.begin(), states.end(), name) - states.begin(); };
    for (const char* name : {"Walk", "Run", "Jump", "Air", "Land", "Roll", "Sprint"})
        EXPECT_LT(firstOf(name), static_cast<long>(states.size())) << name << " in " << ::testing::PrintToString(states);
    EXPECT_LT(firstOf("Walk"), firstOf("Run"));
    EXPECT_LT(firstOf("Run"), firstOf("Jump"));
    EXPECT_LT(firstOf("Jump"), firstOf("Roll"));
    EXPECT_LT(firstOf("Roll"), firstOf("Sprint"));
}

} // namespace

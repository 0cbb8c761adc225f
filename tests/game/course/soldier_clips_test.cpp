// The soldier's clips as his model carries them: a whole-body clip keys every joint of his rig, so that
// none keeps the pose of the clip before it; an arms' clip keys only what its layer covers, so that the
// legs' clip shows through; and his steps come once per pass of the walk and of the run, through the
// blend from one to the other.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

const char* const kRig[] = {"Hips",
                            "Hips/Spine",
                            "Hips/Spine/Chest",
                            "Hips/Spine/Chest/Head",
                            "Hips/Spine/Chest/ArmL",
                            "Hips/Spine/Chest/ArmL/ForearmL",
                            "Hips/Spine/Chest/ArmR",
                            "Hips/Spine/Chest/ArmR/ForearmR",
                            "Hips/LegL",
                            "Hips/LegL/ShinL",
                            "Hips/LegL/ShinL/BootL",
                            "Hips/LegR",
                            "Hips/LegR/ShinR",
                            "Hips/LegR/ShinR/BootR"};

TEST(SoldierClips, WholeBodyClipsKeyEveryJointAndArmsClipsOnlyTheirLayer) {
    CourseFixture c;
    c.prefab("Soldier");
    ASSERT_TRUE(c.catalogue);
    auto controller = c.catalogue->find<engine::AnimatorController>("Soldier");
    ASSERT_TRUE(controller);
    for (const engine::AnimatorState& state : controller->states) {
        ASSERT_TRUE(state.clip) << state.name;
        std::set<std::string> keyed;
        for (const engine::ClipTrack& track : state.clip->tracks)
            if (!track.rotation.empty()) keyed.insert(track.path);
        for (const char* joint : kRig) EXPECT_TRUE(keyed.count(joint)) << state.name << " leaves " << joint << " as the clip before left it";
        bool hipsPlaced = false;
        for (const engine::ClipTrack& track : state.clip->tracks) hipsPlaced = hipsPlaced || (track.path == "Hips" && !track.position.empty());
        EXPECT_TRUE(hipsPlaced) << state.name << " leaves the hips' height as the clip before left it";
    }
    for (const engine::AnimatorLayer& layer : controller->layers)
        for (const engine::AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            EXPECT_FALSE(state.clip->tracks.empty()) << layer.name << "/" << state.name;
            for (const engine::ClipTrack& track : state.clip->tracks)
                EXPECT_TRUE(layer.covers(track.path)) << layer.name << "/" << state.name << " keys " << track.path << " outside its mask";
        }
}

// The steps as they come: the state that played each and the game time.
struct StepLog : engine::AnimationEventSink {
    engine::Engine* engine = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::pair<std::string, double>> steps;
    void call(engine::GameObject&, const engine::AnimationEvent& e) override {
        if (e.handler == "FootStep") steps.emplace_back(std::string(animator->currentState()), engine->time().time());
    }
};

TEST(SoldierClips, StepsComeOncePerPassOfTheWalkAndTheRunThroughTheirBlend) {
    CourseFixture c;
    engine::GameObject& soldier = c.prefab("Soldier", {0.0f, 0.0f, -30.0f});
    StepLog log;
    log.engine = &c.engine();
    log.animator = soldier.getComponent<engine::Animator>();
    ASSERT_TRUE(log.animator);
    c.engine().setService<engine::AnimationEventSink>(&log);
    log.animator->setFloat("InputMagnitude", 0.5f);
    c.step(100); // 2 s of walking
    const size_t walked = log.steps.size();
    log.animator->setFloat("InputMagnitude", 1.0f);
    c.step(99); // 1.98 s, three passes of the run
    c.engine().setService<engine::AnimationEventSink>(nullptr);

    int walking = 0, running = 0;
    for (const auto& [state, time] : log.steps) {
        walking += state == "Walk";
        running += state == "Run";
    }
    // Two steps a pass: four in the walk's two seconds (its first at 0.25 s), six in the run's three passes.
    EXPECT_EQ(walked, 4u);
    EXPECT_EQ(walking, 4);
    EXPECT_EQ(running, 6);
    for (size_t i = 1; i < log.steps.size(); ++i)
        EXPECT_GT(log.steps[i].second - log.steps[i - 1].second, 0.15) << "step " << i << " (" << log.steps[i].first << ") comes twice";
}

} // namespace
} // namespace game::testing

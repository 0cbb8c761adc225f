// The level's ghost: it follows the run's clock step by step in the pose its file holds, looks like the
// run's model in the ghost material, has no colliders, takes the instructor's run for a mission never
// completed, and hides when the settings switch it off.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/platform/settings.h"
#include "engine/render/mesh_renderer.h"
#include "game/records/ghost_file.h"
#include "game/records/ghost_runner.h"
#include "game/records/record_book.h"
#include "game/records/run_clock.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

using namespace game;

namespace {

// A straight run along x, 0.1 further at each step of 0.02 seconds, so a position tells which step
// is shown. With 300 steps the run lasts 6 seconds and its last pose, step 299, is at x = 29.9.
GhostTrack walkingEast(size_t steps) {
    GhostTrack track;
    track.mode = "training";
    track.mission = 4;
    track.runSeconds = static_cast<float>(steps) * 0.02f;
    for (size_t i = 0; i < steps; ++i) track.poses.push_back({{0.1f * static_cast<float>(i), 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    return track;
}

struct GhostRunnerTest : ::testing::Test {
    engine::testing::QuietLog quiet;
    engine::testing::TempStore temp;
    engine::testing::TestWorld world;
    // Members are built in the order they are declared: temp must stay above this line and the
    // settings, and this folder above the InstructorGhosts that takes it.
    std::filesystem::path instructorFolder = temp.dir / "instructor";
    InstructorGhosts instructor{instructorFolder};
    engine::SettingsService settings{temp.dir / "settings.json"};
    engine::Asset<engine::Material> own = std::make_shared<engine::Material>(engine::Material{.name = "Ghost", .color = {0.5f, 0.8f, 1.0f, 0.5f}});
    engine::Asset<engine::Material> theirs = std::make_shared<engine::Material>(engine::Material{.name = "InstructorGhost", .color = {1.0f, 0.75f, 0.3f, 0.5f}});
    RunClock* clock = nullptr;
    GhostRunner* ghost = nullptr;

    GhostRunnerTest() {
        world.engine.setService<engine::SavedState>(temp.store.get());
        world.engine.setService<InstructorGhosts>(&instructor);
        world.engine.setService<engine::SettingsService>(&settings);
        // These two values choose training mission 4, the same mission walkingEast() writes into
        // its track. The ghost is accepted only when they agree.
        temp.store->setString("ModeValue", "TrainingMode");
        temp.store->setInt("Level_training", 4);
    }

    // Builds the model, the clock and the ghost, then runs the first frame. Ghost files and saved
    // records must be in place before this call, as the tests expect the ghost to be chosen by the
    // time it returns.
    void open() {
        auto& model = world.object("Model");
        auto& body = world.object("Body", &model);
        // The offset is there to be found again: a copied part that lost its local position would
        // sit at 0 and not at height 1.
        body.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        // Two empty slots, so the test can see that the ghost material fills each slot and not
        // just the first.
        body.addComponent<engine::MeshRenderer>().setMaterials({nullptr, nullptr});
        // The model has a collider on purpose; without one, finding none on the ghost would prove
        // nothing.
        body.addComponent<engine::BoxCollider>();
        clock = &world.object("Clock").addComponent<RunClock>();
        auto& runner = world.object("Ghost");
        ghost = &runner.addComponent<GhostRunner>();
        ghost->clock = clock;
        ghost->model = &model;
        ghost->ownMaterial = own;
        ghost->instructorMaterial = theirs;
        world.frame();
    }
    // The ghost's copy of the model's Body. Call it only when there is a ghost, because without
    // one the object has no children.
    engine::GameObject& ghostBody() { return *ghost->gameObject().child(0); }
};

TEST_F(GhostRunnerTest, FollowsTheClockInTheFilesPoseLookingLikeTheModel) {
    // A saved time marks the mission as completed, which is what makes the player's own file
    // count. Without it the instructor's would be raced.
    temp.store->setFloat("record/training/4/time/1", 9.0f);
    ASSERT_TRUE(writeGhostFile(playerGhostFile(temp.dir, trainingMode(), 4), walkingEast(300)));
    open();
    ASSERT_TRUE(ghost->hasGhost());
    EXPECT_FALSE(ghost->isInstructor());
    EXPECT_FALSE(ghostBody().activeSelf()) << "hidden until the run starts";
    world.runFor(1.0);
    // The step is read from the clock and not assumed. One second at 0.02 a step is about 50, and
    // the bound of 40 leaves room for the start of the run.
    const size_t step = clock->steps();
    ASSERT_GT(step, 40u);
    EXPECT_TRUE(ghostBody().activeInHierarchy());
    // The pose index equals the clock's step: at step 45 the ghost stands at x = 4.5.
    EXPECT_NEAR(ghost->gameObject().transform().position().x, 0.1f * static_cast<float>(step), 0.001f);
    EXPECT_EQ(ghostBody().name(), "Body");
    EXPECT_EQ(ghostBody().transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    auto* look = ghostBody().getComponent<engine::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->materials(), (std::vector<engine::Asset<engine::Material>>{ghost->look(), ghost->look()}));
    EXPECT_EQ(ghost->look()->name, "Ghost");
    EXPECT_EQ(ghost->look()->color.a, own->color.a) << "far ahead of the runner it shows whole";
    EXPECT_EQ(ghostBody().getComponent<engine::Collider>(), nullptr) << "a ghost collides with nothing";
    // Ten more seconds bring the clock well past the 300 recorded steps, so the last pose has to
    // hold.
    world.runFor(10.0);
    EXPECT_NEAR(ghost->gameObject().transform().position().x, 29.9f, 0.001f) << "past its end it waits at the flag";

    // The settings are changed on a copy and handed back whole; the ghost follows in the next
    // frame, without the scene being opened again.
    engine::Settings off = settings.settings();
    off.showGhost = false;
    settings.change(off);
    world.frame();
    EXPECT_FALSE(ghostBody().activeSelf());
}

TEST_F(GhostRunnerTest, AMissionNeverCompletedRacesTheInstructor) {
    // The two files differ in length, but the choice rests on the missing record: no time is saved
    // for the mission here, unlike in the test above.
    ASSERT_TRUE(writeGhostFile(instructorGhostFile(instructorFolder, trainingMode(), 4), walkingEast(100)));
    // A ghost of the player's is not his until he has completed the mission.
    ASSERT_TRUE(writeGhostFile(playerGhostFile(temp.dir, trainingMode(), 4), walkingEast(50)));
    open();
    ASSERT_TRUE(ghost->hasGhost());
    EXPECT_TRUE(ghost->isInstructor());
    EXPECT_EQ(ghostBody().getComponent<engine::MeshRenderer>()->materials().front()->name, "InstructorGhost");
    // After 0.1 seconds the ghost has gone about five steps, to x near 0.5, while the model still
    // stands at the origin, so the two overlap.
    world.runFor(0.1);
    EXPECT_NEAR(ghost->look()->color.a, theirs->color.a * GhostRunner::kFadedShare, 1e-4f) << "inside the runner it fades";
    // The fade is applied to the ghost's own look. Changing the shared asset instead would dim
    // every other user of it and fade it further on each use.
    EXPECT_EQ(theirs->color.a, 0.5f) << "the shared material stays as it is";
}

TEST_F(GhostRunnerTest, NoGhostForAnotherMissionsFileOrNone) {
    GhostTrack foreign = walkingEast(100);
    // The file lies under mission 4's name but says mission 5 inside, and the content decides. No
    // player's ghost is written either, so nothing is left to race.
    foreign.mission = 5;
    ASSERT_TRUE(writeGhostFile(instructorGhostFile(instructorFolder, trainingMode(), 4), foreign));
    open();
    EXPECT_FALSE(ghost->hasGhost());
    EXPECT_EQ(ghost->gameObject().childCount(), 0u);
    // Runs on for a second to show that the update copes with having no ghost to move.
    world.runFor(1.0);
}

} // namespace

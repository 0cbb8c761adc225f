// Ghost files on disk: the write is atomic (a kill in the middle of one leaves the old ghost whole), and a
// damaged, truncated or foreign file is ignored with one line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/records/ghost_file.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

using namespace game;

namespace {

GhostTrack standing(size_t steps, float x) {
    GhostTrack track;
    track.mode = "driving";
    track.mission = 7;
    track.runSeconds = 42.0f;
    track.poses.assign(steps, GhostPose{{x, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    return track;
}

struct GhostFiles : ::testing::Test {
    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::testing::TempStore temp;
    std::filesystem::path file = playerGhostFile(temp.dir, drivingMode(), 7);

    size_t warnings() {
        size_t n = 0;
        for (const auto& line : log.lines())
            if (line.text.find("ghost: ") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(GhostFiles, AWrittenGhostReadsBackForItsOwnMissionOnly) {
    ASSERT_TRUE(writeGhostFile(file, standing(120, 3.0f)));
    EXPECT_EQ(file.filename(), "ghost-driving-7.ghost");
    const auto back = readGhostFile(file, drivingMode(), 7);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->poses.size(), 120u);
    EXPECT_EQ(warnings(), 0u);
    // Another mission's or mode's file under this name is foreign.
    EXPECT_FALSE(readGhostFile(file, drivingMode(), 8));
    EXPECT_FALSE(readGhostFile(file, trainingMode(), 7));
    EXPECT_EQ(warnings(), 2u);
    // No file is no ghost, and says nothing.
    EXPECT_FALSE(readGhostFile(temp.dir / "ghost-driving-1.ghost", drivingMode(), 1));
    EXPECT_EQ(warnings(), 2u);
    for (const auto& entry : std::filesystem::directory_iterator(temp.dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(GhostFiles, ADamagedFileIsIgnoredWithOneLineAndReplacedByTheNextRecord) {
    ASSERT_TRUE(writeGhostFile(file, standing(60, 1.0f)));
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(30);
        f.put('\x55');
    }
    EXPECT_FALSE(readGhostFile(file, drivingMode(), 7));
    ASSERT_EQ(warnings(), 1u);
    EXPECT_NE(log.lines().back().text.find(file.string()), std::string::npos);
    ASSERT_TRUE(writeGhostFile(file, standing(60, 2.0f)));
    EXPECT_EQ(readGhostFile(file, drivingMode(), 7)->poses.front().position.x, 2.0f);
}

TEST_F(GhostFiles, AKillDuringAWriteLeavesTheOldGhost) {
    ASSERT_TRUE(writeGhostFile(file, standing(50, 1.0f)));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Large ghosts, written over and over, so that the kill lands in the middle of one.
        const GhostTrack big = standing(kGhostMaxSteps, 9.0f);
        for (;;) writeGhostFile(file, big);
    }
    const auto temporary = std::filesystem::path(file.string() + ".tmp-" + std::to_string(child));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(temporary) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Whatever the child had got to: the old ghost, or one of its own complete ones, never a part of one.
    const auto after = readGhostFile(file, drivingMode(), 7);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->poses.size() == 50u || after->poses.size() == kGhostMaxSteps) << after->poses.size();
    EXPECT_EQ(warnings(), 0u);
}

// Every mission has the instructor's ghost a fresh save races, and it reads as that mission's.
TEST_F(GhostFiles, EveryMissionHasAnInstructorsGhost) {
    const char* assets = std::getenv("BOOTCAMP_ASSETS");
    const std::filesystem::path folder = std::filesystem::path(assets ? assets : "assets") / "ghosts";
    for (const GameMode* mode : allModes())
        for (int mission = 1; mission <= 10; ++mission) {
            const auto ghost = readGhostFile(instructorGhostFile(folder, *mode, mission), *mode, mission);
            ASSERT_TRUE(ghost) << mode->recordName << " " << mission << ": run scripts/record-instructor-ghosts";
            EXPECT_GT(ghost->poses.size(), 100u);
            EXPECT_NEAR(ghost->runSeconds, static_cast<float>(ghost->poses.size()) * ghost->stepSeconds, 0.05f);
        }
    EXPECT_EQ(warnings(), 0u);
}

} // namespace

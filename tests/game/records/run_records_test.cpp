// A run joins the records only when its completion stands: not after a failure, a loss, Skip, or
// leaving during the ending. Its time is the play between the objective's OK and the objective point,
// pauses left out, and its ghost is written only when it is a new record.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "game/level/timer.h"
#include "game/records/ghost_file.h"
#include "game/records/record_book.h"
#include "game/records/run_clock.h"
#include "tests/game/level/level_fixture.h"

using namespace game;
using game::testing::LevelFixture;

namespace {

// Adds a run clock to the level fixture. Each play() opens the level again and points clock at the
// component it has just added.
struct RunRecords : LevelFixture, ::testing::Test {
    RunClock* clock = nullptr;

    // Training mission 3, played for `seconds` after the objective's OK.
    void play(double seconds) {
        // The mode and mission must be in the preferences before openLevel, because the finished
        // run is looked up under training mission 3.
        prefs.setString("ModeValue", "TrainingMode");
        prefs.setInt("Level_training", 3);
        prefs.setInt("tutorial", 1);
        openLevel();
        auto& timerObject = object("Canvas/GeneralCAnvas/Timer");
        // The clock shares the object that carries the Timer. It is attached and given its model
        // before the OK, since the run's time counts from there.
        clock = &timerObject.addComponent<RunClock>();
        clock->model = &object("Player");
        controller->ObjectiveDialogueOk_Button_Click();
        world.runFor(seconds);
    }
    std::filesystem::path ghostFile() { return playerGhostFile(temp.dir, trainingMode(), 3); }
};

// Every case plays five seconds, ends the run its own way, then lets the ending play out. The
// record, the ghost file and the last run must agree on whether the run was kept.
TEST_F(RunRecords, OnlyACompletionThatStandsIsKept) {
    struct Case {
        const char* ending;
        // Takes the fixture as an argument, so controller is looked up when the case runs. The
        // table is built before play() has opened any level.
        std::function<void(RunRecords&)> end;
        bool kept;
    };
    const Case cases[] = {
        {"completion", [](RunRecords& t) { t.controller->LevelCompleted(); }, true},
        {"failure", [](RunRecords& t) { t.controller->LevelFailed(); }, false},
        {"loss", [](RunRecords& t) { t.controller->PlayerDie("You Lost Life. \nMission Failed!!!", 1.0f); }, false},
        {"skip", [](RunRecords& t) { t.controller->SkipBtn(); }, false},
        {"skip after the objective point",
         [](RunRecords& t) {
             // This case and the next differ only in the button pressed one second into the
             // ending: Skip keeps the completion, Home drops it.
             t.controller->LevelCompleted();
             t.world.runFor(1.0);
             t.controller->SkipBtn();
         },
         true},
        {"home during the ending",
         [](RunRecords& t) {
             t.controller->LevelCompleted();
             t.world.runFor(1.0);
             t.controller->HomeBtn();
         },
         false},
        {"a loss that ends first",
         [](RunRecords& t) {
             // The loss is reported after the completion, yet with its 0.5 it is the outcome that
             // stands.
             t.controller->LevelCompleted();
             t.controller->PlayerDie("You Lost Enegry. \nMission Failed!!!", 0.5f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // The values are zeroed and the keys stay, which is enough because a time of 0 does not
        // count as completed. The total time played has the same prefix, so playedBefore has to be
        // read after this loop.
        for (const auto& entry : prefs.entries())
            if (entry.key.rfind("record/", 0) == 0) prefs.setFloat(entry.key, 0.0f);
        // A ghost left by an earlier case would pass for one written by this run.
        std::filesystem::remove(ghostFile());
        const float playedBefore = timePlayed(prefs);
        play(5.0);
        c.end(*this);
        world.runFor(5.0);
        const MissionRecord record = readMissionRecord(prefs, trainingMode(), 3);
        EXPECT_EQ(record.completed(), c.kept);
        EXPECT_EQ(std::filesystem::exists(ghostFile()), c.kept);
        // Taking the last run also clears it, so it cannot leak into the next case.
        EXPECT_EQ(takeLastRun(prefs).seconds > 0.0f, c.kept);
        // Every run counts toward the time played, whatever its ending.
        EXPECT_NEAR(timePlayed(prefs) - playedBefore, 5.0f, 0.05f);
    }
}

// The expected time is 3 + 2 = 5 s. The 10 s pause and the 4.5 s of the ending must both stay out
// of it.
TEST_F(RunRecords, TheTimeIsThePlayBeforeTheObjectivePausesLeftOut) {
    play(3.0);
    controller->PauseBtn();
    world.runFor(10.0);
    controller->ResumeBtn();
    world.runFor(2.0);
    controller->LevelCompleted();
    world.runFor(4.5);
    EXPECT_EQ(scene(), "LevelEnd");
    const MissionRecord record = readMissionRecord(prefs, trainingMode(), 3);
    ASSERT_TRUE(record.completed());
    EXPECT_NEAR(record.bestSeconds(), 5.0f, 0.05f);
    // onDisk reads the saved file, not the store in memory, so this fails if the record was set
    // but not flushed.
    EXPECT_EQ(record.best.front().date, todayText());
    // Committed with the outcome's flush.
    EXPECT_EQ(temp.onDisk()->getFloat("record/training/3/time/1"), record.bestSeconds());
}

// 3 + 2 seconds of play and two losses of 5 s make 15. Counting the third loss, taken after
// LevelCompleted, would give 20.
TEST_F(RunRecords, SecondsTheClockLosesCountInTheResultAndTheRecord) {
    play(3.0);
    auto* timer = object("Canvas/GeneralCAnvas/Timer").getComponent<Timer>();
    ASSERT_NE(timer, nullptr);
    timer->takeSeconds(5.0f);
    world.runFor(2.0);
    timer->takeSeconds(5.0f);
    controller->LevelCompleted();
    // Lost after the objective point: the run has ended and no longer counts it.
    timer->takeSeconds(5.0f);
    world.runFor(4.5);
    EXPECT_EQ(scene(), "LevelEnd");
    const MissionRecord record = readMissionRecord(prefs, trainingMode(), 3);
    ASSERT_TRUE(record.completed());
    EXPECT_NEAR(record.bestSeconds(), 15.0f, 0.05f) << "five seconds of play and two recoveries";
    EXPECT_NEAR(takeLastRun(prefs).seconds, 15.0f, 0.05f) << "the result screen's time";
}

// Runs of 4, 6 and 2 seconds: the first writes the ghost, the slower second must leave the file
// alone, and the faster third replaces it.
TEST_F(RunRecords, TheGhostIsReplacedOnlyByANewRecord) {
    play(4.0);
    controller->LevelCompleted();
    world.runFor(4.5);
    const auto firstWrite = std::filesystem::last_write_time(ghostFile());
    const auto first = readGhostFile(ghostFile(), trainingMode(), 3);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->runSeconds, 4.0f, 0.05f);

    play(6.0);
    controller->LevelCompleted();
    world.runFor(4.5);
    // Shows that the slower run did reach the records, so the untouched file below is not just the
    // result of a run that was ignored.
    EXPECT_EQ(readMissionRecord(prefs, trainingMode(), 3).runs, 2);
    EXPECT_EQ(std::filesystem::last_write_time(ghostFile()), firstWrite);
    EXPECT_EQ(readGhostFile(ghostFile(), trainingMode(), 3)->poses.size(), first->poses.size());

    play(2.0);
    controller->LevelCompleted();
    world.runFor(4.5);
    EXPECT_NEAR(readGhostFile(ghostFile(), trainingMode(), 3)->runSeconds, 2.0f, 0.05f);
}

} // namespace

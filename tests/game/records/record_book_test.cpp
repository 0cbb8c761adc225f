// The records of completed runs: the five best times in order, the stars at their thresholds, the last
// run for the result screen, and keys of their own beside the game's.
#include <limits>

#include <gtest/gtest.h>

#include "game/common/game_modes.h"
#include "game/records/record_book.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

using namespace game;

namespace {

// GoogleTest builds this fixture anew for each TEST_F, so each test starts from its own TempStore.
// The order of the members matters: store is a reference into temp, which must be constructed
// before it.
struct RecordBook : ::testing::Test {
    engine::testing::QuietLog quiet;
    engine::testing::TempStore temp;
    engine::SavedState& store = *temp.store;
};

// Walks missions 1 to 10 of each mode and probes both sides of each threshold. The thresholds are
// inclusive: a time of exactly t.three still earns three stars, and 0.01 s more drops to two.
TEST_F(RecordBook, StarsChangeExactlyAtEachMissionsThresholds) {
    for (const GameMode* mode : allModes())
        for (int mission = 1; mission <= 10; ++mission) {
            SCOPED_TRACE(std::string(mode->recordName) + " " + std::to_string(mission));
            // Missions count from 1 but starTimes from 0, so mission 10 reads index 9.
            const StarTimes& t = mode->starTimes[static_cast<size_t>(mission - 1)];
            EXPECT_LT(t.three, t.two);
            EXPECT_EQ(mode->starsFor(mission, t.three), 3);
            EXPECT_EQ(mode->starsFor(mission, t.three + 0.01f), 2);
            EXPECT_EQ(mode->starsFor(mission, t.two), 2);
            EXPECT_EQ(mode->starsFor(mission, t.two + 0.01f), 1);
            // One star has no threshold of its own, so an hour still earns it.
            EXPECT_EQ(mode->starsFor(mission, 3600.0f), 1);
            EXPECT_EQ(mode->starsFor(mission, 0.02f), 3);
            // Three stars must take a real run, not any run within the limit.
            if (const int limit = mode->limitMinutes(mission); limit > 0) {
                // The limit is in minutes and the thresholds are in seconds: a limit of 5 would
                // allow 300 s. A limit of zero or less skips the check.
                EXPECT_LT(t.two, limit * 60.0f);
            }
        }
    struct Case {
        int mission;
        float seconds;
    };
    // Zero stars is the answer for a mission outside 1 to 10 or a time that is not positive.
    // Without the range check, missions 0 and 11 would index just outside starTimes.
    for (const Case c : {Case{0, 10.0f}, Case{11, 10.0f}, Case{-1, 10.0f}, Case{3, 0.0f}, Case{3, -5.0f}})
        EXPECT_EQ(trainingMode().starsFor(c.mission, c.seconds), 0) << c.mission << " " << c.seconds;
}

TEST_F(RecordBook, KeepsTheFiveBestTimesFastestFirstWithTheirDates) {
    struct Run {
        float seconds;
        const char* date;
        bool newRecord;
    };
    // In order: 90 opens the list, 100 goes behind it, 80 leads. The second 80 ties, so it is no
    // new record and goes behind the first. 120 fills the fifth place, 130 finds none, and 70
    // leads and pushes 120 out.
    const Run runs[] = {{90, "2027-01-01", true},  {100, "2027-01-02", false}, {80, "2027-01-03", true},
                        {80, "2027-01-04", false}, {120, "2027-01-05", false}, {130, "2027-01-06", false},
                        {70, "2027-01-07", true}};
    for (const Run& run : runs) {
        const RunResult result = addCompletedRun(store, trainingMode(), 3, run.seconds, run.date);
        EXPECT_EQ(result.newRecord, run.newRecord) << run.seconds;
        EXPECT_EQ(result.seconds, run.seconds);
    }
    const MissionRecord record = readMissionRecord(store, trainingMode(), 3);
    ASSERT_EQ(record.best.size(), 5u);
    const std::pair<float, const char*> expected[] = {
        {70, "2027-01-07"}, {80, "2027-01-03"}, {80, "2027-01-04"}, {90, "2027-01-01"}, {100, "2027-01-02"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(record.best[i].seconds, expected[i].first) << i;
        // The two runs of 80 s differ only in their dates, so this comparison is what proves the
        // order of a tie.
        EXPECT_EQ(record.best[i].date, expected[i].second) << i;
    }
    // Counts the 130 s run and the displaced 120 s run too, although neither is in the list.
    EXPECT_EQ(record.runs, 7);
    // The key holds the mode, the mission and the place counted from 1, so best[0] is time/1.
    // Times saved under these keys would no longer be found if the format changed.
    EXPECT_EQ(store.getFloat("record/training/3/time/1"), 70.0f);
    EXPECT_EQ(store.getString("record/training/3/date/5"), "2027-01-02");
    EXPECT_FALSE(readMissionRecord(store, trainingMode(), 4).completed());
    EXPECT_FALSE(readMissionRecord(store, drivingMode(), 3).completed());
}

TEST_F(RecordBook, TheMostStarsStayWhenALaterRunIsSlower) {
    const StarTimes& t = drivingMode().starTimes[0];
    addCompletedRun(store, drivingMode(), 1, t.three - 1.0f, "2027-01-01");
    const RunResult slow = addCompletedRun(store, drivingMode(), 1, t.two + 1.0f, "2027-01-02");
    EXPECT_EQ(slow.stars, 1);
    EXPECT_EQ(readMissionRecord(store, drivingMode(), 1).stars, 3);
    // Adds up the best stars of each mission: 3 here, then 3 + 2 = 5 once mission 2 is run at
    // exactly its two-star time.
    EXPECT_EQ(starsOfMode(store, drivingMode()), 3);
    addCompletedRun(store, drivingMode(), 2, drivingMode().starTimes[1].two, "2027-01-02");
    EXPECT_EQ(starsOfMode(store, drivingMode()), 5);
    EXPECT_EQ(missionsCompleted(store, drivingMode()), 2);
    EXPECT_EQ(missionsCompleted(store, trainingMode()), 0);
}

TEST_F(RecordBook, ARunThatCannotBeARecordAddsNothing) {
    // NaN needs a case of its own: every ordered comparison with it is false, so a plain test for
    // seconds <= 0 would let it through.
    for (const auto& [mission, seconds] : {std::pair{0, 10.0f}, {11, 10.0f}, {2, 0.0f}, {2, -1.0f}, {2, std::numeric_limits<float>::quiet_NaN()}}) {
        const RunResult result = addCompletedRun(store, trainingMode(), mission, seconds, "2027-01-01");
        EXPECT_EQ(result.seconds, 0.0f);
    }
    // A refused run leaves no trace at all, neither a run count nor a last run.
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(RecordBook, TheLastRunIsTakenOnce) {
    addCompletedRun(store, shootingMode(), 4, 61.5f, "2027-01-01");
    const RunResult last = takeLastRun(store);
    EXPECT_EQ(last.seconds, 61.5f);
    EXPECT_TRUE(last.newRecord);
    EXPECT_EQ(last.bestSeconds, 61.5f);
    // The first take clears the stored run, and zero seconds then means that there is none.
    EXPECT_EQ(takeLastRun(store).seconds, 0.0f);
}

TEST_F(RecordBook, EveryKeyItWritesStartsWithRecord) {
    // One call to each writer fills the store with keys for the loop below to check. The negative
    // amount must change nothing, so cashSpent stays at 40.
    addCompletedRun(store, trainingMode(), 1, 50.0f, "2027-01-01");
    addTimePlayed(store, 12.0f);
    addCashEarned(store, 100.0f);
    addCashSpent(store, 40.0f);
    addCashSpent(store, -5.0f);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const auto& entry : store.entries()) EXPECT_EQ(entry.key.rfind("record/", 0), 0u) << entry.key;
    EXPECT_EQ(timePlayed(store), 12.0f);
    EXPECT_EQ(cashEarned(store), 100.0f);
    EXPECT_EQ(cashSpent(store), 40.0f);
}

TEST(RecordTexts, TimesReadAsARaceClockAndPlayTimeInWholeUnits) {
    EXPECT_EQ(raceTimeText(67.35f), "1:07.35");
    EXPECT_EQ(raceTimeText(5.0f), "0:05.00");
    // Rounding to hundredths has to come before the split into minutes, or this would read
    // 9:60.00.
    EXPECT_EQ(raceTimeText(599.999f), "10:00.00");
    EXPECT_EQ(raceTimeText(0.0f), "-:--");
    EXPECT_EQ(playTimeText(45.0f), "45 s");
    // 750 s is twelve and a half minutes, and the half is dropped.
    EXPECT_EQ(playTimeText(750.0f), "12 min");
    EXPECT_EQ(playTimeText(3.0f * 3600 + 12 * 60 + 5), "3 h 12 min");
    EXPECT_EQ(todayText().size(), 10u);
}

} // namespace

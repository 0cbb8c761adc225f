// Level set-up (objective sets, skies, the vehicle's start), the objective point and the timer.
#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"

using namespace game;
using game::testing::LevelFixture;

namespace {

// Opens the level for many pairs of mode and mission and checks what the set-up leaves in the
// scene: the objective sets shown, the sky, the vehicle's place and the level label. LevelSetup
// reads these back from the loaded scene, so the saved values must be written before openLevel.
// TimerTest further down opens the same level but adds a timer on an object of its own, wired to
// the level's controller, so that running out of time goes through the real ending.
struct LevelSetup : LevelFixture, ::testing::Test {
    // Index 0 stands for Set1, so the set of mission n is found at n - 1.
    std::vector<bool> setsShown() {
        std::vector<bool> out;
        for (int i = 1; i <= 10; ++i) out.push_back(shown("Objectives/Set" + std::to_string(i)));
        return out;
    }
    // A null skybox means that the level has chosen none, and is reported as "scene sky".
    std::string sky() {
        auto s = renderSettings.skybox();
        return s ? s->name : "scene sky";
    }
};

TEST_F(LevelSetup, SkyAndStartMarkerPerMission) {
    struct Case {
        int mission;
        const char* trainingSky;
        const char* drivingSky;
        int marker;
    };
    // The two modes differ at missions 6, 9 and 10. Training mission 10 chooses no sky, so the
    // scene's own remains.
    const Case cases[] = {
        {1, "Sky0", "Sky0", 1},  {2, "Sky1", "Sky1", 2}, {3, "Sky2", "Sky2", 3}, {4, "Sky3", "Sky3", 4},
        {5, "Sky4", "Sky4", 5},  {6, "Sky1", "Sky7", 6}, {7, "Sky6", "Sky6", 7}, {8, "Sky7", "Sky7", 8},
        {9, "Sky4", "Sky0", 9},  {10, "scene sky", "Sky1", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        // The render settings belong to the fixture and outlive a scene load. Without this reset
        // the sky of an earlier case could pass for this one's, and training mission 10 could not
        // be told apart from a leftover.
        renderSettings.setSkybox(nullptr);
        prefs.setString("ModeValue", "TrainingMode");
        prefs.setInt("Level_training", c.mission);
        openLevel();
        EXPECT_EQ(sky(), c.trainingSky);
        std::vector<bool> expected(10, false);
        expected[static_cast<size_t>(c.mission - 1)] = true;
        EXPECT_EQ(setsShown(), expected);
        EXPECT_EQ(text("Canvas/LevelNo"), std::to_string(c.mission));

        renderSettings.setSkybox(nullptr);
        prefs.setString("ModeValue", "DrivingMode");
        prefs.setInt("Level_Driving", c.mission);
        openLevel();
        EXPECT_EQ(sky(), c.drivingSky);
        EXPECT_EQ(setsShown(), expected);
        auto& suv = object("SUV").transform();
        auto& marker = object("Markers/Marker" + std::to_string(c.marker)).transform();
        EXPECT_NEAR(glm::distance(suv.position(), marker.position()), 0.0f, 1e-4f);
        // A quaternion and its negation describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(suv.localRotation(), marker.localRotation())), 1.0f, 1e-5f);
        EXPECT_EQ(text("Canvas/LevelNo"), "") << "no label in driving";
    }
}

TEST_F(LevelSetup, ShootingAndUnknownModesLeaveTheSceneAsItIs) {
    for (const char* mode : {"ShootingMode", "", "Garage"}) {
        SCOPED_TRACE(mode);
        renderSettings.setSkybox(nullptr);
        prefs.setString("ModeValue", mode);
        // Mission 3 would be valid in training, so a scene left untouched shows that the mode name
        // is what decides.
        prefs.setInt("Level_training", 3);
        openLevel();
        EXPECT_EQ(setsShown(), std::vector<bool>(10, true));
        EXPECT_EQ(sky(), "scene sky");
    }
}

// Missions run from 1 to 10. Outside that range the set-up hides no set, picks no sky and does not
// move the vehicle to a marker, so the SUV stays at the origin.
TEST_F(LevelSetup, AMissionWithoutAnObjectiveSetChangesNothing) {
    for (int mission : {0, 11, -1}) {
        SCOPED_TRACE(mission);
        // Cleared for each mission, so that a warning from the previous one cannot satisfy the
        // check below.
        log.clear();
        prefs.setString("ModeValue", "DrivingMode");
        prefs.setInt("Level_Driving", mission);
        openLevel();
        EXPECT_EQ(setsShown(), std::vector<bool>(10, true));
        EXPECT_EQ(sky(), "scene sky");
        EXPECT_EQ(object("SUV").transform().position(), glm::vec3(0.0f));
        EXPECT_TRUE(log.contains("has no objective set"));
    }
}

TEST_F(LevelSetup, OnlyThePlayerCompletesAtTheObjectivePoint) {
    openLevel();
    auto& point = *object("Objectives/Set1").getComponent<ObjectivePoint>();
    auto& crate = world.object("Crate");
    crate.setTag("Untagged");
    auto& crateCollider = crate.addComponent<engine::BoxCollider>();
    // The handler is called directly, so no overlap or physics step is needed; what counts is the
    // object that carries the collider.
    point.onTriggerEnter(crateCollider);
    EXPECT_FALSE(shown("Canvas/FailDialouge"));

    auto& playerCollider = object("Player").addComponent<engine::BoxCollider>();
    point.onTriggerEnter(playerCollider);
    point.onTriggerEnter(playerCollider);
    EXPECT_TRUE(shown("Canvas/FailDialouge"));
    EXPECT_EQ(std::count(messages().begin(), messages().end(), "GameOver"), 2) << "no guard: each entry ends the level";
}

// The timer's own tests drive it directly, on its own object.
struct TimerTest : LevelFixture, ::testing::Test {
    // The mission is stored under both keys, so the same call serves training and driving. After
    // the next frame a mission with a limit has replaced the minutes given here, while other modes
    // and missions keep them.
    Timer& startTimer(const char* mode, int mission, float minutes = 9, float seconds = 0, float ms = 0) {
        prefs.setString("ModeValue", mode);
        prefs.setInt("Level_training", mission);
        prefs.setInt("Level_Driving", mission);
        openLevel();
        auto& o = world.object("Clock");
        o.addComponent<engine::Text>();
        // Kept inactive until the fields and the controller are set, so that the timer becomes
        // active with its final values.
        o.setActive(false);
        auto& t = o.addComponent<Timer>();
        t.minutes = minutes;
        t.seconds = seconds;
        t.miliseconds = ms;
        t.game_contr = controller;
        o.setActive(true);
        return t;
    }
    std::string display(Timer& t) { return t.getComponent<engine::Text>()->text; }
};

TEST_F(TimerTest, LimitsPerModeAndMission) {
    const int training[] = {3, 6, 4, 4, 4, 4, 4, 4, 4, 4};
    const int driving[] = {3, 3, 3, 3, 3, 3, 3, 3, 4, 4};
    for (int mission = 1; mission <= 10; ++mission) {
        EXPECT_EQ(Timer::limitMinutes("TrainingMode", mission), training[mission - 1]) << mission;
        EXPECT_EQ(Timer::limitMinutes("DrivingMode", mission), driving[mission - 1]) << mission;
    }
    // A limit of 0 stands for no limit, and the minutes set on the component then stay in force,
    // as the two timers below show.
    for (int mission : {0, 11, -2}) EXPECT_EQ(Timer::limitMinutes("TrainingMode", mission), 0);
    EXPECT_EQ(Timer::limitMinutes("ShootingMode", 1), 0);

    Timer& shooting = startTimer("ShootingMode", 1, 9);
    world.frame();
    EXPECT_EQ(shooting.minutes, 8.0f) << "the scene's value, less the first second";
    Timer& unknown = startTimer("TrainingMode", 11, 7);
    world.frame();
    EXPECT_EQ(unknown.minutes, 6.0f);
}

TEST_F(TimerTest, StartResetsTheOutcomeKeys) {
    prefs.setString("LevelEnd", "complete");
    prefs.setInt("timeUp", 1);
    startTimer("TrainingMode", 1);
    world.frame();
    EXPECT_EQ(prefs.getString("LevelEnd"), "");
    EXPECT_EQ(prefs.getInt("timeUp"), 0);
}

// The hundredths start at 0, so the first frame already takes a second: 3 : 0 becomes 2 : 59.
TEST_F(TimerTest, FirstFrameShowsTheFirstSecondGoneWithoutPadding) {
    Timer& t = startTimer("TrainingMode", 1);
    world.frame();
    EXPECT_EQ(t.minutes, 2.0f);
    EXPECT_EQ(display(t), "2 : 59");
    t.minutes = 1;
    t.seconds = 6;
    // With no hundredths left the next frame takes a second, from 6 to 5.
    t.miliseconds = 0;
    world.frame();
    EXPECT_EQ(display(t), "1 : 5");
}

// The field miliseconds counts down from 100 within a second, so a frame of 0.25 takes 25. The
// first frame begins a second and leaves 100 - 25 = 75. From 10 the next frame leaves -15, and the
// one after begins a new second, again at 75. Had the overrun of 15 been carried over, it would be
// 60.
TEST_F(TimerTest, EachSecondLastsAtLeastASecondTheRemainderIsDropped) {
    Timer& t = startTimer("TrainingMode", 1);
    world.frame(0.25);
    EXPECT_FLOAT_EQ(t.miliseconds, 75.0f);
    t.miliseconds = 10;
    world.frame(0.25);
    EXPECT_FLOAT_EQ(t.miliseconds, -15.0f);
    const float secondsBefore = t.seconds;
    world.frame(0.25);
    EXPECT_EQ(t.seconds, secondsBefore - 1);
    EXPECT_FLOAT_EQ(t.miliseconds, 75.0f) << "the new second starts at 100, not 85";
}

TEST_F(TimerTest, PausedTimeIsNotCounted) {
    Timer& t = startTimer("TrainingMode", 1);
    world.frame();
    const float ms = t.miliseconds;
    controller->PauseBtn(); // the level's pause disables the timer on Timeee; this one stops by time scale
    world.runFor(5.0);
    EXPECT_EQ(t.miliseconds, ms);
    controller->ResumeBtn();
    world.frame();
    EXPECT_LT(t.miliseconds, ms);
}

// The 50 hundredths still left do not delay the end, because 0 : 0 is enough. Both outcome keys
// are already written in the frame that shows the dialog.
TEST_F(TimerTest, ZeroAtTheStartFailsTheLevelInTheFirstFrame) {
    Timer& t = startTimer("ShootingMode", 1, 0, 0, 50);
    world.frame();
    EXPECT_EQ(display(t), "0 : 0");
    EXPECT_EQ(prefs.getString("LevelEnd"), "GameOver");
    EXPECT_EQ(prefs.getInt("timeUp"), 1);
    EXPECT_TRUE(shown("Canvas/FailDialouge"));
    EXPECT_EQ(messages().back(), "GameOver");
}

// Taking more than the seconds left borrows a minute: 2 : 3 less 5 gives 1 : 58. Without a minute
// to borrow the time stops at 0 : 0, and an amount of zero or below changes nothing.
TEST_F(TimerTest, TakenSecondsBorrowFromTheMinutesAndStopAtZeroWhereTheLevelFails) {
    struct Case {
        float minutes, seconds, taken, minutesAfter, secondsAfter;
    };
    for (Case c : {Case{2, 30, 5, 2, 25}, Case{2, 3, 5, 1, 58}, Case{1, 0, 5, 0, 55}, Case{0, 3, 5, 0, 0}, Case{0, 5, 5, 0, 0},
                   Case{1, 10, 0, 1, 10}, Case{1, 10, -4, 1, 10}}) {
        SCOPED_TRACE(::testing::Message() << c.minutes << " : " << c.seconds << " less " << c.taken);
        // ShootingMode has no limit, so the timer's start does not overwrite the minutes of the
        // case.
        Timer& t = startTimer("ShootingMode", 1, c.minutes, c.seconds, 0.0f);
        t.miliseconds = 0.0f; // a second about to run out: at 0 : 0 the zero must still be seen first
        t.takeSeconds(c.taken);
        EXPECT_EQ(t.minutes, c.minutesAfter);
        EXPECT_EQ(t.seconds, c.secondsAfter);
        world.frame();
        const bool ended = c.minutesAfter == 0 && c.secondsAfter == 0;
        EXPECT_EQ(prefs.getString("LevelEnd"), ended ? "GameOver" : "");
        if (ended) {
            EXPECT_EQ(display(t), "0 : 0");
        }
        prefs.setString("LevelEnd", "");
    }
}

TEST_F(TimerTest, ThreeMinutesRunOutAfterAboutThreeMinutes) {
    Timer& t = startTimer("TrainingMode", 1);
    int frames = 0;
    // The frame cap ends the loop if the timer should fail to run out.
    while (prefs.getString("LevelEnd") != "GameOver" && frames < 200 * 60) {
        world.frame();
        ++frames;
    }
    const double seconds = frames * engine::testing::TestWorld::kFrame;
    // The first second is gone in the first frame, so 3 : 0 lasts 179 seconds and not 180.
    EXPECT_GE(seconds, 179.0);
    // With up to 61 frames for a second and one frame to start, the bound is (10919 + 1) / 60 =
    // 182 seconds.
    EXPECT_LE(seconds, (179.0 * 61.0 + 1.0) / 60.0) << "a second lasts at most one frame longer";
    EXPECT_EQ(display(t), "0 : 0");
}

} // namespace

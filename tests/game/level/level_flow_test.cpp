// The level flow: opening, play, pause, home, restart and the three endings with their delays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/level/level_fixture.h"

using namespace game;
using game::testing::LevelFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Plays a level by calling the controller's button and ending methods directly, then checks which
// objects are shown, what the host was told, what was saved and which scene is active. Saved
// values are set before openLevel, because the level is loaded with the state as it is then. A
// delayed ending writes LevelEnd and requests the result scene when its wait is over, and a
// requested load takes effect in the following frame. Several tests therefore stop one frame short
// of a deadline and then step across it.
struct LevelFlow : LevelFixture, ::testing::Test {
    void runFor(double seconds) { world.runFor(seconds); }
};

// The tutorial depends on the exact mode name and on the counter being other than 1: a stored 7
// shows it again and is rewritten to 1. Modes other than training go straight to the objective
// dialog and leave the counter at 0.
TEST_F(LevelFlow, OpensWithTheTutorialOnceThenTheObjectiveDialog) {
    struct Case {
        const char* mode;
        int tutorialBefore;
        bool tutorialShown, objectiveShown;
        int tutorialAfter;
    };
    const Case cases[] = {
        {"TrainingMode", 0, true, false, 1},
        {"TrainingMode", 1, false, true, 1},
        {"TrainingMode", 7, true, false, 1},
        {"DrivingMode", 0, false, true, 0},
        {"ShootingMode", 0, false, true, 0},
        {"", 0, false, true, 0},
        {"trainingmode", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " tutorial " + std::to_string(c.tutorialBefore));
        prefs.setString("ModeValue", c.mode);
        prefs.setInt("tutorial", c.tutorialBefore);
        // Starts at 1 so that the 0 checked below proves that opening the level clears it.
        prefs.setInt("timeUp", 1);
        openLevel();
        EXPECT_EQ(shown("Canvas/Toturial"), c.tutorialShown);
        EXPECT_EQ(shown("Canvas/ObjectiveDialouge"), c.objectiveShown);
        EXPECT_EQ(prefs.getInt("tutorial"), c.tutorialAfter);
        EXPECT_EQ(prefs.getInt("timeUp"), 0);
        EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    }
}

TEST_F(LevelFlow, TutorialCancelThenObjectiveOkStartsPlay) {
    prefs.setString("ModeValue", "TrainingMode");
    openLevel();
    controller->TutorialCancel_Button_Click();
    EXPECT_TRUE(shown("Canvas/ObjectiveDialouge"));
    EXPECT_FALSE(shown("Canvas/Toturial"));

    controller->ObjectiveDialogueOk_Button_Click();
    for (const char* path : {"Canvas/MainCanves", "Player", "PlayerCam", "Canvas/GeneralCAnvas", "Canvas/Fade"})
        EXPECT_TRUE(shown(path)) << path;
    EXPECT_FALSE(shown("Canvas/ObjectiveDialouge"));
    EXPECT_TRUE(object("Canvas/Fade").getComponent<engine::Animation>()->isPlaying());
    // The list is exact, so it also shows that cancelling the tutorial tells the host nothing.
    EXPECT_THAT(messages(), ElementsAre("ConfirmBtn"));
}

TEST_F(LevelFlow, PauseFreezesTheTimerAndHidesTheDrivingButtonsResumeKeepsThemHidden) {
    prefs.setString("ModeValue", "DrivingMode");
    prefs.setInt("Level_Driving", 1);
    openLevel();
    controller->ObjectiveDialogueOk_Button_Click();
    world.frame();
    controller->PauseBtn();
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown("Canvas/PauseDialogue"));
    for (const char* b : {"Canvas/Left", "Canvas/Right", "Canvas/Race", "Canvas/Brack"}) EXPECT_FALSE(shown(b)) << b;
    EXPECT_FALSE(timer->enabled());

    // Resuming brings back the time scale and the timer but not the driving buttons that the pause
    // has hidden; Canvas/Left is checked for them.
    controller->ResumeBtn();
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("Canvas/PauseDialogue"));
    EXPECT_TRUE(timer->enabled());
    EXPECT_FALSE(shown("Canvas/Left"));
    EXPECT_THAT(messages(), ElementsAre("ConfirmBtn", "PauseGame", "ContinueGame"));
}

TEST_F(LevelFlow, CompletionShowsTheMessageAndLoadsTheResultFourSecondsLater) {
    openLevel();
    controller->ObjectiveDialogueOk_Button_Click();
    controller->LevelCompleted();
    EXPECT_FALSE(shown("Canvas/GeneralCAnvas"));
    EXPECT_TRUE(shown("Canvas/FailDialouge"));
    EXPECT_EQ(text("Canvas/FailDialouge"), "任务完成!!!");
    EXPECT_EQ(messages().back(), "GameOver");
    // Stops one frame before the four seconds are up, so that the next frame is the one in which
    // the wait ends.
    runFor(4.0 - engine::testing::TestWorld::kFrame);
    world.frame(); // the routine requests the load in the frame its wait ends ...
    EXPECT_EQ(prefs.getString("LevelEnd"), "complete");
    world.frame(); // ... and the next frame loads it
    EXPECT_EQ(scene(), "LevelEnd");
}

// The delay runs on scaled time. One of its four seconds passes before the pause, the thirty
// seconds at time scale 0 add nothing, and three are left after resuming.
TEST_F(LevelFlow, APauseDuringTheCompletionDelayHoldsTheResultScreenBack) {
    openLevel();
    controller->LevelCompleted();
    runFor(1.0);
    controller->PauseBtn();
    runFor(30.0);
    EXPECT_EQ(scene(), "Level");
    controller->ResumeBtn();
    runFor(3.0 - engine::testing::TestWorld::kFrame);
    EXPECT_EQ(scene(), "Level");
    EXPECT_EQ(prefs.getString("LevelEnd"), "");
    // The first frame ends the wait and requests the load, the second performs it.
    world.frames(2);
    EXPECT_EQ(scene(), "LevelEnd");
    EXPECT_EQ(prefs.getString("LevelEnd"), "complete");
}

// Two waits follow one another: the 2.0 seconds passed in, which delay the message, and then two
// more before the result. The host hears GameOver together with the message, not when PlayerDie is
// called.
TEST_F(LevelFlow, PlayerDieShowsItsMessageAfterItsDelayThenTheResultTwoSecondsLater) {
    openLevel();
    controller->ObjectiveDialogueOk_Button_Click();
    // Confirming the objective has already sent a message, so the check during the delay compares
    // against this count instead of zero.
    const size_t before = messages().size();
    controller->PlayerDie("You Lost Enegry. \nMission Failed!!!", 2.0f);
    EXPECT_FALSE(shown("Canvas/GeneralCAnvas")) << "the HUD goes at once";
    EXPECT_FALSE(shown("Canvas/FailDialouge"));
    runFor(2.0 - engine::testing::TestWorld::kFrame);
    EXPECT_FALSE(shown("Canvas/FailDialouge"));
    EXPECT_EQ(messages().size(), before);
    world.frame();
    EXPECT_TRUE(shown("Canvas/FailDialouge"));
    EXPECT_EQ(text("Canvas/FailDialouge"), "You Lost Enegry. \nMission Failed!!!");
    EXPECT_EQ(messages().back(), "GameOver");
    runFor(2.0 - engine::testing::TestWorld::kFrame);
    EXPECT_EQ(scene(), "Level");
    world.frames(2);
    EXPECT_EQ(scene(), "LevelEnd");
    EXPECT_EQ(prefs.getString("LevelEnd"), "GameOver");
}

// LevelFailed takes no text and no delay: the dialog appears at once with the words it has in the
// scene, and the result follows two seconds later.
TEST_F(LevelFlow, TimerFailureKeepsTheDialogsOwnText) {
    openLevel();
    controller->LevelFailed();
    EXPECT_EQ(text("Canvas/FailDialouge"), "Mission Failed!!!");
    EXPECT_EQ(messages().back(), "GameOver");
    runFor(2.0);
    world.frame();
    EXPECT_EQ(scene(), "LevelEnd");
    EXPECT_EQ(prefs.getString("LevelEnd"), "GameOver");
}

// Skipping bypasses the four-second routine: the outcome is saved and the load is pending before
// another frame has run.
TEST_F(LevelFlow, SkipWritesCompleteAndRequestsTheResultInTheSameFrameWithoutAMessage) {
    openLevel();
    controller->SkipBtn();
    EXPECT_EQ(prefs.getString("LevelEnd"), "complete");
    EXPECT_TRUE(world.engine.scenes().loadPending());
    EXPECT_THAT(messages(), IsEmpty());
    world.frame();
    EXPECT_EQ(scene(), "LevelEnd");
}

TEST_F(LevelFlow, SkipCannotTurnAFailureOrALossIntoACompletion) {
    for (const char* ending : {"failed", "lost"}) {
        SCOPED_TRACE(ending);
        openLevel();
        if (std::string(ending) == "failed")
            controller->LevelFailed();
        else
            controller->PlayerDie("You Lost Life. \nMission Failed!!!", 4.0f);
        // Skip is pressed while the ending is still waiting. In the lost case the message is due
        // only after four seconds, so a visible dialog cannot be what blocks the skip.
        runFor(1.0);
        controller->SkipBtn();
        EXPECT_FALSE(world.engine.scenes().loadPending());
        // The lost case needs 4 seconds to its message and 2 more to the result; with the second
        // already run, 1 + 6 = 7 covers both.
        runFor(6.0);
        world.frame();
        EXPECT_EQ(scene(), "LevelEnd");
        EXPECT_EQ(prefs.getString("LevelEnd"), "GameOver");
    }
}

TEST_F(LevelFlow, RestartLoadsTheScenePerModeAndMission) {
    struct Case {
        const char* mode;
        int mission;
        const char* scene;
    };
    // Training mission 2 has a scene of its own, while missions 1 and 3 share GamePlay. An empty
    // mode leads to no scene, so Level stays active, yet the time scale is still restored and the
    // host is still told.
    const Case cases[] = {
        {"TrainingMode", 2, "TowerScene"}, {"TrainingMode", 1, "GamePlay"}, {"TrainingMode", 3, "GamePlay"},
        {"DrivingMode", 4, "DrivingScene"}, {"ShootingMode", 1, "GamePlay"}, {"", 1, "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.mission));
        prefs.setString("ModeValue", c.mode);
        prefs.setInt("Level_training", c.mission);
        openLevel();
        controller->PauseBtn();
        // Removes the PauseGame message, so that the exact list below holds just what restarting
        // sends.
        host.clearMessages();
        controller->RestartBtn();
        EXPECT_EQ(world.engine.time().timeScale(), 1.0f) << "the time scale is back before the load";
        EXPECT_THAT(messages(), ElementsAre("RestartGame"));
        world.frame();
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(LevelFlow, HomeFromThePauseDialog) {
    openLevel();
    controller->PauseBtn();
    controller->HomeBtn();
    // Checked before the frame that loads Home, so the reset is the work of HomeBtn and not of the
    // load.
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(messages().back(), "HomeBtn");
    world.frame();
    EXPECT_EQ(scene(), "Home");
}

// Leaving the level takes the waiting routine with it: 1 + 5 seconds pass the four-second mark,
// yet LevelEnd stays empty and Home stays active.
TEST_F(LevelFlow, HomeDuringTheEndingDropsThePendingOutcome) {
    openLevel();
    controller->LevelCompleted();
    runFor(1.0);
    controller->HomeBtn();
    runFor(5.0);
    EXPECT_EQ(scene(), "Home");
    EXPECT_EQ(prefs.getString("LevelEnd"), "");
}

// A second call is not rejected and sends its own message. It does not restart the first wait
// either, so the result opens at 2 + 2 seconds and not at 2 + 4.
TEST_F(LevelFlow, ASecondCompletionSendsGameOverAgainAndTheFirstRoutineLoads) {
    openLevel();
    controller->LevelCompleted();
    runFor(2.0);
    controller->LevelCompleted();
    EXPECT_EQ(std::count(messages().begin(), messages().end(), "GameOver"), 2);
    runFor(2.0);
    world.frame();
    EXPECT_EQ(scene(), "LevelEnd");
}

TEST_F(LevelFlow, HelpPanelTellsTheHostOnly) {
    openLevel();
    controller->AdsOpenHelp(true);
    controller->AdsOpenHelp(false);
    EXPECT_THAT(messages(), ElementsAre("OpenHelpPanel", "CloseHelpPanel"));
}

// The objective dialog is reused as a notice. Its OK button is hidden, so it has to close by
// itself, which it does after three seconds.
TEST_F(LevelFlow, MidLevelObjectiveMessageShowsForThreeSeconds) {
    prefs.setString("ModeValue", "DrivingMode");
    openLevel();
    controller->ObjectiveDialogueOk_Button_Click();
    controller->NextObjective_Message_Display();
    EXPECT_TRUE(shown("Canvas/ObjectiveDialouge"));
    EXPECT_FALSE(shown("Canvas/ObjectiveDialouge/OkButton"));
    EXPECT_EQ(object("Canvas/ObjectiveDialouge/Frame/Message").getComponent<engine::Text>()->text, "-> 开车去车站!!!");
    runFor(3.0);
    world.frame();
    EXPECT_FALSE(shown("Canvas/ObjectiveDialouge"));
}

} // namespace

// The result screen: captions for each outcome, the completion reward, the unlock of the next
// mission, and where each button leads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/host/send_msg_android_util.h"
#include "game/menus/level_complete_script.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::clip;
using game::testing::ScreenFixture;
using ::testing::ElementsAre;

namespace {

// Opens the result screen over prepared saved values and checks what it shows, pays and unlocks,
// then presses its buttons. Opening does most of the work: it reads LevelEnd and timeUp to choose
// the captions and, for a completion, pays the reward and may raise the mission counter of the
// current mode. Saved values therefore have to be in place before openResult. The buttons are
// called as methods on the component, and the scene they ask for is active one frame later.
struct LevelEndTest : ::testing::Test, ScreenFixture {
    // Opens the result screen over the saved state as it is now.
    void openResult() {
        open("LevelEnd", [](engine::Scene& s) {
            s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
            auto& r = s.createObject("Result").addComponent<LevelCompleteScript>();
            r.clickSound = clip("Click");
            auto& canvas = s.createObject("Canvas");
            // Panels start hidden, so that one found visible later was shown by the screen itself.
            auto hidden = [&](const char* name) {
                auto& o = s.createObject(name, &canvas);
                o.setActive(false);
                return &o;
            };
            r.dialogue = hidden("dialogue");
            r.overText = hidden("overText");
            r.CompleteText = hidden("CompleteText");
            r.TimesUptext = hidden("TimesUptext");
            r.NextButton = hidden("NextButton");
            r.loading = hidden("loading");
            auto* rate = hidden("RateDialog");
            // The rating prompt is the exception and starts visible, so that the answers have
            // something to close.
            rate->setActive(true);
            r.RateDialog = rate;
            r.Currency_text = &s.createObject("Currency", &canvas).addComponent<engine::Text>();
        });
        // Forgets whatever the host was told while the screen opened, so that the tests can
        // compare exact lists of button messages.
        host.clearMessages();
    }
    void setOutcome(const char* levelEnd, int timeUp = 0) {
        prefs().setString("LevelEnd", levelEnd);
        prefs().setInt("timeUp", timeUp);
    }
    // Fetched on each call, since openResult builds a new screen for every case.
    LevelCompleteScript& result() { return *world.scene().findFirst<LevelCompleteScript>(); }
    std::string currency() { return object("Canvas/Currency").getComponent<engine::Text>()->text; }
};

// Anything but the exact text GameOver is treated as a completion. The time-up caption needs both
// GameOver and timeUp 1, so a timeUp left at 1 has no effect on a completed mission.
TEST_F(LevelEndTest, CaptionsForEachOutcome) {
    struct Case {
        const char* levelEnd;
        int timeUp;
        bool over, complete, timesUp, next;
    };
    const Case cases[] = {
        {"GameOver", 1, true, false, true, false},
        {"GameOver", 0, true, false, false, false},
        {"complete", 1, false, true, false, true},
        {"", 0, false, true, false, true},        // no outcome counts as a completion
        {"gameover", 0, false, true, false, true}, // compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levelEnd) + " timeUp " + std::to_string(c.timeUp));
        setOutcome(c.levelEnd, c.timeUp);
        openResult();
        EXPECT_TRUE(shown("Canvas/dialogue"));
        EXPECT_EQ(shown("Canvas/overText"), c.over);
        EXPECT_EQ(shown("Canvas/CompleteText"), c.complete);
        EXPECT_EQ(shown("Canvas/TimesUptext"), c.timesUp);
        EXPECT_EQ(shown("Canvas/NextButton"), c.next);
    }
}

TEST_F(LevelEndTest, FailureLeavesTheWalletAndTheCountersAlone) {
    for (int timeUp : {0, 1}) {
        SCOPED_TRACE(timeUp);
        prefs().setFloat("total_cash", 250.0f);
        prefs().setString("ModeValue", "TrainingMode");
        // Counter and mission are equal, the very state in which a completion would open mission
        // 4, so an unchanged 3 shows that the failure itself prevents it.
        prefs().setInt("unlocking_no_pref_training", 3);
        prefs().setInt("Level_training", 3);
        setOutcome("GameOver", timeUp);
        openResult();
        EXPECT_EQ(prefs().getFloat("total_cash"), 250.0f);
        EXPECT_EQ(prefs().getInt("unlocking_no_pref_training"), 3);
        EXPECT_EQ(currency(), "250");
    }
}

// The reward is 100 and depends on the balance before payment, not on the sum: 3999.5 is below the
// limit and rises to 4099.5, while exactly 4000 gets nothing.
TEST_F(LevelEndTest, TheRewardIsPaidWhileTheBalanceIsBelow4000) {
    struct Case {
        float before, after;
        const char* shown;
    };
    const Case cases[] = {
        {3950.0f, 4050.0f, "4050"},
        {3999.5f, 4099.5f, "4099.5"},
        {4000.0f, 4000.0f, "4000"},
        {4050.0f, 4050.0f, "4050"},
        {0.0f, 100.0f, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        prefs().setFloat("total_cash", c.before);
        // Set back to zero for each case, because the figure adds up and the check below expects a
        // single payment.
        prefs().setFloat("record/stats/earned", 0.0f);
        prefs().flush();
        setOutcome("complete");
        openResult();
        EXPECT_EQ(prefs().getFloat("total_cash"), c.after);
        EXPECT_EQ(currency(), c.shown);
        // The statistics page counts what was paid.
        EXPECT_EQ(prefs().getFloat("record/stats/earned"), c.after - c.before);
    }
}

TEST_F(LevelEndTest, TheRewardWaitsForTheNextFlush) {
    prefs().setFloat("total_cash", 100.0f);
    // Without a mode no mission counter is raised. Opening a mission flushes the store, which
    // would put the reward on disk too early for this check.
    prefs().setString("ModeValue", "");
    prefs().flush();
    setOutcome("complete");
    openResult();
    // Memory already holds 200 here, while the copy read back from disk still has the old 100.
    EXPECT_EQ(temp.onDisk()->getFloat("total_cash"), 100.0f);
    prefs().flush();
    EXPECT_EQ(temp.onDisk()->getFloat("total_cash"), 200.0f);
}

// The counter goes up by one when the completed mission equals it, and it stops at 10. Replaying
// mission 2 with the counter at 3 changes nothing, and 12 is brought down to 10. A newly opened
// mission is written to disk at once, whereas the reduction from 12 stays in memory until a later
// flush.
TEST_F(LevelEndTest, CompletingTheHighestOpenMissionOpensTheNext) {
    struct Case {
        const char* mode;
        const char* counterKey;
        const char* levelKey;
        int counter, level;
        int after;
        bool flushed; // whether the new counter is on disk at once
    };
    const Case cases[] = {
        {"TrainingMode", "unlocking_no_pref_training", "Level_training", 3, 3, 4, true},
        {"TrainingMode", "unlocking_no_pref_training", "Level_training", 3, 2, 3, false},
        {"TrainingMode", "unlocking_no_pref_training", "Level_training", 9, 9, 10, true},
        {"TrainingMode", "unlocking_no_pref_training", "Level_training", 10, 10, 10, false},
        {"DrivingMode", "unlocking_no_pref_Driving", "Level_Driving", 12, 12, 10, false},
        {"DrivingMode", "unlocking_no_pref_Driving", "Level_Driving", 1, 1, 2, true},
        {"ShootingMode", "unlocking_no_pref_shooting", "Level_shooting", 1, 1, 2, true},
        {"ShootingMode", "unlocking_no_pref_shooting", "Level_shooting", 4, 1, 4, false},
        // Another mode's keys are not this mode's.
        {"DrivingMode", "unlocking_no_pref_training", "Level_training", 3, 3, 3, false},
        {"", "unlocking_no_pref_training", "Level_training", 3, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " counter " + std::to_string(c.counter) + " level " + std::to_string(c.level) + " on " + c.counterKey);
        prefs().setString("ModeValue", c.mode);
        prefs().setInt(c.counterKey, c.counter);
        prefs().setInt(c.levelKey, c.level);
        // Puts the starting counter on disk, so that the later reading tells a flushed change from
        // one held in memory.
        prefs().flush();
        setOutcome("complete");
        openResult();
        EXPECT_EQ(prefs().getInt(c.counterKey), c.after);
        EXPECT_EQ(temp.onDisk()->getInt(c.counterKey), c.flushed ? c.after : c.counter);
        // Several cases share the same keys, so both are cleared to keep one case from reaching
        // into the next.
        prefs().setInt(c.counterKey, 0);
        prefs().setInt(c.levelKey, 0);
    }
}

TEST_F(LevelEndTest, RetryPlaysTheSameMissionAgain) {
    struct Case {
        const char* mode;
        int trainingLevel;
        const char* scene;
    };
    // Among the training missions tried, 2 alone leads to TowerScene. The driving and shooting
    // cases also store 2 there, which shows that the mode is looked at before the training
    // mission.
    const Case cases[] = {
        {"TrainingMode", 1, "GamePlay"},
        {"TrainingMode", 2, "TowerScene"},
        {"TrainingMode", 3, "GamePlay"},
        {"DrivingMode", 2, "DrivingScene"},
        {"ShootingMode", 2, "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.trainingLevel));
        prefs().setString("ModeValue", c.mode);
        prefs().setInt("Level_training", c.trainingLevel);
        setOutcome("GameOver");
        openResult();
        clearSounds();
        result().RefreshButton_OnClickListener();
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_TRUE(shown("Canvas/loading"));
        EXPECT_THAT(messages(), ElementsAre("RestartGame"));
        world.frame();
        EXPECT_EQ(scene(), c.scene);
        // Retrying must not move on to another mission, so the stored number has to be the one
        // played.
        EXPECT_EQ(prefs().getInt("Level_training"), c.trainingLevel);
    }
}

// The press covers the screen before the target scene is known. With no mode there is no scene to
// load, so the cover has to go again or the buttons would stay hidden behind it.
TEST_F(LevelEndTest, RetryWithoutAModeUncoversTheScreen) {
    prefs().setString("ModeValue", "");
    setOutcome("GameOver");
    openResult();
    result().RefreshButton_OnClickListener();
    world.frame();
    EXPECT_EQ(scene(), "LevelEnd");
    EXPECT_FALSE(shown("Canvas/loading"));
    EXPECT_TRUE(log.contains("names no mode"));
}

// Next does not start the following mission directly but leads to Garage, where soldier and mode
// are chosen. Both buttons send one message and cover the screen before the load.
TEST_F(LevelEndTest, HomeAndNextLeaveTheScreen) {
    struct Case {
        // A pointer to member lets one loop body press a different button for each row.
        void (LevelCompleteScript::*press)();
        const char* message;
        const char* scene;
    };
    const Case cases[] = {
        {&LevelCompleteScript::homeButton_OnClickListener, "HomeBtn", "Home"},
        {&LevelCompleteScript::NextButton_OnClickListener, "ContinueGame", "Garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        setOutcome("complete");
        openResult();
        clearSounds();
        (result().*c.press)();
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_TRUE(shown("Canvas/loading"));
        EXPECT_THAT(messages(), ElementsAre(c.message));
        world.frame();
        EXPECT_EQ(scene(), c.scene);
    }
}

// Both answers close the prompt, bring back the result dialog and send their own message. Yes
// stores 1 under rate, while No leaves it at 0.
TEST_F(LevelEndTest, TheRatingAnswersCloseThePromptAndTellTheHost) {
    struct Case {
        void (LevelCompleteScript::*press)();
        const char* message;
        int rate;
    };
    const Case cases[] = {
        {&LevelCompleteScript::RateDialogYesButton_YesButton_OnClickListener, "ClickSelectYesBtn", 1},
        {&LevelCompleteScript::RateDialogNoButton_NoButton_OnClickListener, "ClickSelectNoBtn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        prefs().setInt("rate", 0);
        // Writes the 0 to disk first, so that a 1 found there later must have been flushed by the
        // answer itself.
        prefs().flush();
        setOutcome("complete");
        openResult();
        // Opening the screen has already shown this dialog; hiding it makes its return after the
        // answer visible to the check.
        object("Canvas/dialogue").setActive(false);
        clearSounds();
        (result().*c.press)();
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_FALSE(shown("Canvas/RateDialog"));
        EXPECT_TRUE(shown("Canvas/dialogue"));
        EXPECT_THAT(messages(), ElementsAre(c.message));
        EXPECT_EQ(temp.onDisk()->getInt("rate"), c.rate);
    }
}

} // namespace

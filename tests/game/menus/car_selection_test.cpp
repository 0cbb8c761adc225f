// The soldier and mode selection: the carousel, Play with and without a mode, and the mission list
// the mode leads to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/host/send_msg_android_util.h"
#include "game/menus/car_selection_script.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::clip;
using game::testing::ScreenFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds the selection screen as the scene Garage and drives it through its button methods,
// reading the results from the objects, the recorded sounds, the saved values and the host
// messages. SelectNext and SelectPrev move the index that decides which soldier is shown, and
// PlayBtn saves that soldier and leaves after a wait of half a second. The mode travels through
// the saved ModeValue: an empty value stops PlayBtn at once, and the value found at the end of the
// wait picks the next scene. Opening the screen writes ModeValue itself, so a test must set its
// own mode afterwards.
struct CarSelectionTest : ::testing::Test, ScreenFixture {
    CarSelectionTest() {
        open("Garage", [](engine::Scene& s) {
            s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
            auto& screen = s.createObject("Selection");
            auto& music = screen.addComponent<engine::AudioSource>();
            music.clip = clip("Music");
            music.loop = true;
            music.playOnAwake = true;
            auto& c = screen.addComponent<CarSelectionScript>();
            c.ClickSound = clip("Click");
            auto& characters = s.createObject("Characters");
            c.Characters_ = &characters;
            for (const char* name : {"army1", "army2", "army3"}) {
                auto& soldier = s.createObject(name, &characters);
                // Just army1 starts active, which agrees with the starting index 0; the carousel
                // tests rely on the two matching.
                soldier.setActive(std::string(name) == "army1");
                c.CarSelectionCamra.push_back(&soldier);
            }
            for (const char* name : {"SnakeA", "SnakeB"}) c.SnakeSkins.push_back(&s.createObject(name, &characters));
            // Each of the three fields gets a hidden panel. The count of root objects grows with
            // every panel created here, which keeps their names distinct.
            for (auto* field : {&c.UnlockDialogue, &c.WatchVideo_Dialogue, &c.Loading_image}) {
                auto& panel = s.createObject("Panel" + std::to_string(s.roots().size()));
                panel.setActive(false);
                *field = &panel;
            }
        });
    }
    // Looked up on each call, because loading Garage again replaces the component and a kept
    // reference would dangle.
    CarSelectionScript& selection() { return *world.scene().findFirst<CarSelectionScript>(); }
    std::vector<bool> soldiersShown() {
        std::vector<bool> out;
        // Reads each soldier's own flag, so the answer does not change when PlayBtn hides the
        // parent object Characters.
        for (const char* name : {"army1", "army2", "army3"}) out.push_back(object("Characters/" + std::string(name)).activeSelf());
        return out;
    }
    bool dialogsShown() { return selection().UnlockDialogue->activeSelf() || selection().WatchVideo_Dialogue->activeSelf(); }
    // Both dialogs start hidden, so they are opened before a step to give it something to close.
    void openDialogs() {
        selection().UnlockDialogue->setActive(true);
        selection().WatchVideo_Dialogue->setActive(true);
    }
};

// No test code has written ModeValue at this point, so the value comes from opening the screen.
TEST_F(CarSelectionTest, OpeningChoosesTrainingAndTheFirstSoldier) {
    EXPECT_EQ(prefs().getString("ModeValue"), "TrainingMode");
    EXPECT_EQ(selection().CurrentcarIndex, 0);
}

TEST_F(CarSelectionTest, TheCarouselStepsWrapsForwardAndStopsAtTheStart) {
    struct Step {
        const char* press;
        int index;
        std::vector<bool> shown;
    };
    // The steps build on one another: each begins at the index and the soldier left by the one
    // before. With three soldiers, next from index 2 leads to 0, while prev at 0 stays there.
    const Step steps[] = {
        {"prev", 0, {true, false, false}}, // no wrap backwards
        {"next", 1, {false, true, false}},
        {"next", 2, {false, false, true}},
        {"next", 0, {true, false, false}}, // wraps to the first soldier
        {"next", 1, {false, true, false}},
        {"prev", 0, {true, false, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.press) + " to " + std::to_string(step.index));
        openDialogs();
        clearSounds();
        if (std::string(step.press) == "next")
            selection().SelectNext();
        else
            selection().SelectPrev();
        EXPECT_EQ(selection().CurrentcarIndex, step.index);
        EXPECT_EQ(soldiersShown(), step.shown);
        EXPECT_FALSE(dialogsShown()) << "every step closes both dialogs";
        EXPECT_THAT(clicks(), ElementsAre("Click")) << "every step clicks, even one that does not move";
    }
    EXPECT_TRUE(log.contains("current_Index0"));
}

// The two Snake objects are created active and the test never hides them itself, so finding them
// hidden shows that the wrap clears the second list as well as the soldiers.
TEST_F(CarSelectionTest, WrappingHidesEveryEntryOfBothListsFirst) {
    selection().SelectNext();
    selection().SelectNext();
    object("Characters/army1").setActive(true); // shown by something else meanwhile
    selection().SelectNext();
    EXPECT_EQ(soldiersShown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(object("Characters/SnakeA").activeSelf());
    EXPECT_FALSE(object("Characters/SnakeB").activeSelf());
}

// An empty mode ends the press early: there is no loading cover, click, saved soldier or message,
// and no scene change.
TEST_F(CarSelectionTest, PlayWithoutAModeOnlyHidesTheSoldiers) {
    prefs().setString("ModeValue", "");
    selection().PlayBtn("Play");
    // Runs well past the half-second wait, so that a load started by mistake would have shown up.
    world.runFor(1.0);
    EXPECT_FALSE(shown("Characters"));
    EXPECT_FALSE(selection().Loading_image->activeSelf());
    EXPECT_THAT(clicks(), IsEmpty());
    EXPECT_THAT(sourceEvents("Selection"), IsEmpty()) << "the screen's music plays on";
    EXPECT_EQ(prefs().getString("army"), "");
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(scene(), "Garage");
}

// The first press, made without a mode, must leave nothing behind that blocks the second one.
TEST_F(CarSelectionTest, ASecondPressAfterAModeWasChosenGoesOn) {
    prefs().setString("ModeValue", "");
    selection().PlayBtn("Play");
    prefs().setString("ModeValue", "TrainingMode");
    selection().PlayBtn("Play");
    world.runFor(0.6);
    EXPECT_EQ(scene(), "Training_LevelSelection");
}

TEST_F(CarSelectionTest, PlayStoresTheShownSoldierAndOpensTheModesListHalfASecondLater) {
    struct Case {
        const char* mode;
        const char* list;
    };
    const Case cases[] = {
        {"TrainingMode", "Training_LevelSelection"},
        {"DrivingMode", "Driving_LevelSelection"},
        {"ShootingMode", "Shooting_LevelSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The case before ended in a mission list, so the screen has to be loaded anew, which also
        // puts the carousel back on army1.
        world.load("Garage"); // the same screen again
        world.frame();
        host.clearMessages();
        clearSounds();
        // Must follow the load, because opening the screen sets ModeValue to TrainingMode.
        prefs().setString("ModeValue", c.mode);
        selection().SelectNext();
        // Drops the click made by SelectNext, so that the exact list below counts the one from
        // PlayBtn alone.
        clearSounds();
        selection().PlayBtn("Play");
        EXPECT_TRUE(selection().Loading_image->activeSelf());
        EXPECT_THAT(sourceEvents("Selection"), ElementsAre("stop"));
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_EQ(prefs().getString("army"), "army2");
        EXPECT_THAT(messages(), ElementsAre("ClickSelectHero"));
        EXPECT_TRUE(log.contains("army2---val当前选择的人物"));
        // The wait is bracketed from both sides: at 0.45 seconds the screen is still there, at
        // 0.55 the list is open.
        world.runFor(0.45);
        EXPECT_EQ(scene(), "Garage");
        world.runFor(0.1);
        EXPECT_EQ(scene(), c.list);
    }
}

// The press happens under TrainingMode, set on opening, and the mode is changed during the wait.
// The later value wins because the list is chosen when the wait ends.
TEST_F(CarSelectionTest, TheListIsTheModeAtTheEndOfTheWait) {
    selection().PlayBtn("Play");
    prefs().setString("ModeValue", "DrivingMode");
    world.runFor(0.6);
    EXPECT_EQ(scene(), "Driving_LevelSelection");
}

// An unknown name is not empty, so the press goes ahead and covers the screen. After the wait no
// list matches, and the cover and the hidden soldiers must both be undone or the player would be
// stuck behind the loading image.
TEST_F(CarSelectionTest, AModeValueThatNamesNoModeUncoversTheScreenAgain) {
    prefs().setString("ModeValue", "RedSkin");
    selection().PlayBtn("Play");
    EXPECT_TRUE(selection().Loading_image->activeSelf());
    world.runFor(0.6);
    EXPECT_EQ(scene(), "Garage");
    EXPECT_FALSE(selection().Loading_image->activeSelf());
    EXPECT_TRUE(shown("Characters"));
    EXPECT_TRUE(log.contains("\"RedSkin\" under ModeValue names no mode"));
}

TEST_F(CarSelectionTest, TheBackControlLeadsHome) {
    selection().Home_Btn();
    EXPECT_THAT(clicks(), ElementsAre("Click"));
    // One frame is enough, since going home has no half-second wait.
    world.frame();
    EXPECT_EQ(scene(), "Home");
}

} // namespace

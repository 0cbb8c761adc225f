// The three mission lists: the unlock counter's first value, which buttons open, which presses
// start a mission and where they lead, what the host hears, and Back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/host/send_msg_android_util.h"
#include "game/menus/mission_selection.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::clip;
using game::testing::ScreenFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Mode { Training, Driving, Shooting };

// The two saved keys of a mode: how many missions are open, and which mission was chosen last.
// Their spelling differs between modes, so they are written out and not built from the mode's
// name.
struct ModeInfo {
    const char* counterKey;
    const char* levelKey;
};

ModeInfo info(Mode mode) {
    switch (mode) {
    case Mode::Training: return {"unlocking_no_pref_training", "Level_training"};
    case Mode::Driving: return {"unlocking_no_pref_Driving", "Level_Driving"};
    case Mode::Shooting: return {"unlocking_no_pref_shooting", "Level_shooting"};
    }
    // Reached only for a value outside the enum; both keys are then null.
    return {};
}

struct MissionListTest : ::testing::Test, ScreenFixture {
    // Builds a list scene in code, with as many mission buttons as asked. A test that wants a
    // certain unlock counter must save it before calling this, because the locks are set while the
    // list opens.
    void openList(Mode mode, int buttons = 10) {
        open("List", [mode, buttons](engine::Scene& s) {
            s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
            auto& holder = s.createObject("Missions");
            // Exactly one of the three branches below fills this pointer, and it is used right
            // after them. A new Mode needs its own branch here as well as its keys in info().
            MissionSelection* list = nullptr;
            if (mode == Mode::Training) list = &holder.addComponent<MissionSelection_training>();
            if (mode == Mode::Driving) list = &holder.addComponent<MissionSelection_Driving>();
            if (mode == Mode::Shooting) list = &holder.addComponent<MissionSelection_shooting>();
            list->clickSound = clip("Click");
            auto& loading = s.createObject("Loading");
            // It starts hidden, so a later shown("Loading") proves that the list itself brought it
            // up.
            loading.setActive(false);
            list->loadingImage = &loading;
            for (int i = 1; i <= buttons; ++i) {
                // The names matter: openMissions() looks for "Missions/Mission1/Lock" and so on.
                // Numbering starts at 1 while the buttons are pushed in order, so Mission1 lands
                // in Buttons[0].
                auto& button = s.createObject("Mission" + std::to_string(i), &holder);
                s.createObject("Lock", &button);
                list->Buttons.push_back(&button);
            }
        });
        // Whatever sounded during the opening is dropped, so clicks() holds only what the test's
        // own presses cause.
        clearSounds();
    }
    MissionSelection& list() { return *world.scene().findFirst<MissionSelection>(); }
    // A mission counts as open when its lock is hidden. The argument must match the number of
    // buttons given to openList, since the paths are built from it.
    std::vector<int> openMissions(int buttons = 10) {
        std::vector<int> out;
        for (int i = 1; i <= buttons; ++i)
            if (!shown("Missions/Mission" + std::to_string(i) + "/Lock")) out.push_back(i);
        return out;
    }
    // Presses a mission and lets the load happen; the scene afterwards.
    std::string press(int mission) {
        list().myBtnUpFunctions(mission);
        // A press only asks for the load, and the change happens in the next frame. Getting "List"
        // back therefore means that no load was asked for.
        world.frame();
        return scene();
    }
};

TEST_F(MissionListTest, TheFirstVisitOpensMissionOneOnly) {
    // The store is kept between the passes, yet each pass is still a first visit because every
    // mode counts under its own key.
    for (Mode mode : {Mode::Training, Mode::Driving, Mode::Shooting}) {
        SCOPED_TRACE(info(mode).counterKey);
        openList(mode);
        EXPECT_EQ(prefs().getInt(info(mode).counterKey), 1);
        EXPECT_THAT(openMissions(), ElementsAre(1));
        EXPECT_EQ(press(2), "List") << "mission 2 is locked";
        EXPECT_THAT(clicks(), IsEmpty()) << "a locked press makes no sound";
        // 0 is what an unset key reads as, so the refused press has saved no choice.
        EXPECT_EQ(prefs().getInt(info(mode).levelKey), 0);
    }
}

TEST_F(MissionListTest, TheFirstCounterIsNotFlushedByTheList) {
    openList(Mode::Driving);
    // The counter already reads 1 in memory, but the copy on disk still lacks it.
    EXPECT_EQ(temp.onDisk()->getInt("unlocking_no_pref_Driving"), 0);
    prefs().flush();
    EXPECT_EQ(temp.onDisk()->getInt("unlocking_no_pref_Driving"), 1) << "the next flush of any key commits it";
}

TEST_F(MissionListTest, TheCounterOpensThatManyMissions) {
    struct Case {
        int counter;
        std::vector<int> open;
    };
    // A counter of n opens missions 1 to n, so 3 opens 1, 2 and 3. A negative counter opens none,
    // not even mission 1: only a counter never set gets the first value 1.
    const Case cases[] = {
        {3, {1, 2, 3}},
        {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        prefs().setInt("unlocking_no_pref_training", c.counter);
        openList(Mode::Training);
        EXPECT_EQ(openMissions(), c.open);
    }
}

TEST_F(MissionListTest, AListShorterThanTheCounterOpensWhatItHas) {
    // Ten missions are unlocked but only four buttons exist, so the opening must stop at the end
    // of the list and log nothing about an index into Buttons.
    prefs().setInt("unlocking_no_pref_Driving", 10);
    openList(Mode::Driving, 4);
    EXPECT_THAT(openMissions(4), ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(log.contains("Buttons["));
}

TEST_F(MissionListTest, AnOpenMissionStartsItsLevel) {
    struct Case {
        Mode mode;
        int mission;
        const char* scene;
    };
    // Training's mission 2 is the odd one out with a scene of its own; the other rows lead to
    // their mode's usual scene.
    const Case cases[] = {
        {Mode::Training, 1, "GamePlay"}, {Mode::Training, 2, "TowerScene"}, {Mode::Training, 3, "GamePlay"},
        {Mode::Driving, 1, "DrivingScene"}, {Mode::Driving, 2, "DrivingScene"}, {Mode::Driving, 3, "DrivingScene"},
        {Mode::Shooting, 1, "GamePlay"}, {Mode::Shooting, 3, "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(info(c.mode).levelKey) + " " + std::to_string(c.mission));
        // With a counter of 3 each mission in the table is open, so no row fails on a lock.
        prefs().setInt(info(c.mode).counterKey, 3);
        openList(c.mode);
        // Called directly and not through press(), because the loading image and the click have to
        // be checked before the next frame replaces the scene that holds them.
        list().myBtnUpFunctions(c.mission);
        EXPECT_TRUE(shown("Loading"));
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_TRUE(log.contains("Button---Level_No." + std::to_string(c.mission)));
        world.frame();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(temp.onDisk()->getInt(info(c.mode).levelKey), c.mission) << "the choice is flushed";
    }
}

TEST_F(MissionListTest, OnlyTrainingTellsTheHostOfTheMission) {
    struct Case {
        Mode mode;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {Mode::Training, {"ClickSelectLevel3"}},
        {Mode::Driving, {}},
        {Mode::Shooting, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(info(c.mode).levelKey);
        prefs().setInt(info(c.mode).counterKey, 3);
        openList(c.mode);
        // Messages sent while the list opened are dropped, so the expectations see the presses
        // alone.
        host.clearMessages();
        // Mission 4 is the first one above the counter of 3. The refused press leaves the list as
        // it was, so the same list can take the next one.
        list().myBtnUpFunctions(4);
        EXPECT_THAT(messages(), IsEmpty()) << "a locked mission tells nothing";
        list().myBtnUpFunctions(3);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(scene(), "List") << "the message goes before the scene changes";
    }
}

TEST_F(MissionListTest, ABindingToMissionZeroIsReported) {
    openList(Mode::Training);
    EXPECT_EQ(press(0), "List");
    EXPECT_TRUE(log.contains("missions count from 1"));
    // Nothing is saved for mission 0. As 0 is also the value of an unset key, the log line above
    // is what shows that the press was noticed.
    EXPECT_EQ(prefs().getInt("Level_training"), 0);
}

TEST_F(MissionListTest, BackLeadsToTheModesScreen) {
    struct Case {
        Mode mode;
        const char* scene;
        std::vector<std::string> messages;
    };
    // Training goes back to the selection and tells the host; the other two go to the home screen
    // silently.
    const Case cases[] = {
        {Mode::Training, "Garage", {"ReturnBtn"}},
        {Mode::Driving, "Home", {}},
        {Mode::Shooting, "Home", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        openList(c.mode);
        host.clearMessages();
        list().BackButton_OnClickListener();
        EXPECT_TRUE(shown("Loading"));
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_EQ(messages(), c.messages);
        world.frame();
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(MissionListTest, OpeningTheListRestartsTheClock) {
    // Stopped before the list opens, as a pause in a level would leave it. Without the restart the
    // scale would still be 0 afterwards.
    world.engine.time().setTimeScale(0.0f);
    openList(Mode::Shooting);
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
}

} // namespace

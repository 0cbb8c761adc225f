// The first screens: the splash's delayed opening, the home screen's buttons, and the developer's
// scene reload by number key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/host/send_msg_android_util.h"
#include "game/menus/home.h"
#include "game/menus/loading.h"
#include "game/menus/reload_lvl.h"
#include "tests/game/economy/screen_fixture.h"

using namespace game;
using game::testing::clip;
using game::testing::ScreenFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct SplashTest : ::testing::Test, ScreenFixture {
    void openSplash() {
        // The target scene is set while the scene is being built, before the component's first
        // frame.
        open("Splash", [](engine::Scene& s) { s.createObject("Splash").addComponent<Loading>().SceneName = "Home"; });
    }
};

TEST_F(SplashTest, OpensItsSceneTwoSecondsOfGameTimeAfterItStarts) {
    world.engine.time().setTimeScale(0.0f);
    openSplash();
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f) << "the clock runs again, so the wait can end";
    EXPECT_EQ(application.sleepTimeout(), engine::Application::SleepTimeout::Never);
    // The two runs stand on either side of the two seconds: 1.9 is too early, and 1.9 + 0.2 = 2.1
    // is past it.
    world.runFor(1.9);
    EXPECT_EQ(scene(), "Splash");
    world.runFor(0.2);
    EXPECT_EQ(scene(), "Home");
}

TEST_F(SplashTest, APausedClockHoldsTheSplash) {
    openSplash();
    // This has to come after openSplash(), because opening sets the scale back to 1. Five seconds
    // would be more than enough if the wait did not follow game time.
    world.engine.time().setTimeScale(0.0f);
    world.runFor(5.0);
    EXPECT_EQ(scene(), "Splash");
}

// The constructor opens the home screen, so each test starts with it already running, with the
// host bridge in place and the loading image hidden.
struct HomeTest : ::testing::Test, ScreenFixture {
    HomeTest() {
        open("Home", [](engine::Scene& s) {
            s.createObject("Bridge").addComponent<SendMsgAndroidUtil>();
            auto& home = s.createObject("Home").addComponent<Home>();
            home.clickSound = clip("Click");
            auto& loading = s.createObject("Loading");
            loading.setActive(false);
            home.Loading_ = &loading;
        });
    }
    // Looked up on each call and not kept, since a component belongs to its scene and goes when
    // another scene replaces it.
    Home& home() { return *world.scene().findFirst<Home>(); }
};

TEST_F(HomeTest, PlayTellsTheHostAndOpensTheSelection) {
    home().PlayButton_OnClickListener();
    EXPECT_THAT(clicks(), ElementsAre("Click"));
    EXPECT_TRUE(shown("Loading"));
    EXPECT_THAT(messages(), ElementsAre("StartGame"));
    world.frame();
    EXPECT_EQ(scene(), "Garage");
}

TEST_F(HomeTest, TheOtherButtonsOnlyClick) {
    // Pointers to members let one loop press all three handlers; the names serve only the failure
    // trace.
    const std::pair<const char*, void (Home::*)()> buttons[] = {
        {"More", &Home::MoreButton_OnClickListener},
        {"Feedback", &Home::FeedbackButton_OnClickListener},
        {"Exit no", &Home::Exit_NoButton_OnClickListener},
    };
    for (const auto& [name, press] : buttons) {
        SCOPED_TRACE(name);
        // Cleared on each pass, otherwise the second button would find the first one's click as
        // well and ElementsAre would fail.
        clearSounds();
        (home().*press)();
        world.frame();
        EXPECT_THAT(clicks(), ElementsAre("Click"));
        EXPECT_EQ(scene(), "Home");
        EXPECT_FALSE(shown("Loading"));
        EXPECT_FALSE(application.quitRequested());
    }
    home().SendFeedbackMail();
    home().policy_();
    // Checked once at the end, so it covers the three buttons above as well as these two calls.
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(HomeTest, ExitYesCommitsTheProgressAndEndsTheGame) {
    prefs().setFloat("total_cash", 250.0f); // a reward not flushed yet
    home().Exit_YesButton_OnClickListener();
    EXPECT_THAT(clicks(), ElementsAre("Click"));
    EXPECT_TRUE(application.quitRequested());
    // Read from the disk copy, because the value set above would be seen in memory even without a
    // flush.
    EXPECT_EQ(temp.onDisk()->getFloat("total_cash"), 250.0f);
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(HomeTest, HomeRestartsTheClock) {
    world.engine.time().setTimeScale(0.0f);
    // The fixture has opened Home once already, so the clock is stopped after that and the scene
    // opened a second time to see the restart.
    open("Home", [](engine::Scene& s) { s.createObject("Home").addComponent<Home>(); });
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
}

struct ReloadTest : ::testing::Test, ScreenFixture {
    ReloadTest() {
        // A scene's build index is its place in this list, from Splash at 0 to GamePlay at 6. The
        // cases below depend on this order.
        world.engine.scenes().setBuildList({"Splash", "Home", "Garage", "Training_LevelSelection", "Driving_LevelSelection",
                                            "Shooting_LevelSelection", "GamePlay"});
    }
};

TEST_F(ReloadTest, NumberKeysLoadTheirBuildIndex) {
    using engine::Key;
    struct Case {
        std::vector<Key> keys;
        const char* scene;
    };
    // Key 0 loads index 0, then the keys run downwards: 9 loads index 1, 8 loads 2, and so on to
    // 5, which loads 5. Keys 1 and 4 load nothing, so the scene stays "Debug".
    const Case cases[] = {
        {{Key::Alpha0}, "Splash"},
        {{Key::Alpha9}, "Home"},
        {{Key::Alpha8}, "Garage"},
        {{Key::Alpha7}, "Training_LevelSelection"},
        {{Key::Alpha6}, "Driving_LevelSelection"},
        {{Key::Alpha5}, "Shooting_LevelSelection"},
        {{Key::Alpha5, Key::Alpha0}, "Splash"}, // one load a frame, the first key in the order wins
        {{Key::Alpha1}, "Debug"},
        {{Key::Alpha4}, "Debug"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Opened anew for each case, since the case before may have left another scene without the
        // reloading component.
        open("Debug", [](engine::Scene& s) { s.createObject("Reload").addComponent<ReloadLvl>(); });
        for (Key k : c.keys) input.keyDown(k);
        world.frame(); // the keys go down and the load is asked for
        world.frame(); // the load happens
        // Released before the next case, or a key still held would mix with that case's own keys.
        for (Key k : c.keys) input.keyUp(k);
        EXPECT_EQ(scene(), c.scene);
    }
}

} // namespace

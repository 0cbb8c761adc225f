// The app's lifecycle: going to the background quiets the sound once and commits the saved state, so a
// phone that ends the app there loses nothing; coming back turns the sound on; low memory lets go of
// the caches. Pausing the level as its pause button does is played on the real level in
// tests/scenarios/app_background_pauses_the_level.script.
#include <gtest/gtest.h>

#include "app/window/lifecycle.h"
#include "engine/audio/audio_system.h"
#include "tests/support/temp_store.h"
#include "tests/support/test_world.h"

namespace {

struct DeviceBackend : engine::AudioBackend {
    std::vector<bool> suspensions; // each call, in order
    int releases = 0;
    void start(const engine::Voice&) override {}
    void stop(const engine::Voice&) override {}
    void suspendDevice(bool suspended) override { suspensions.push_back(suspended); }
    void releaseIdleSounds() override { ++releases; }
};

struct LifecycleTest : ::testing::Test {
    engine::testing::TestWorld world;
    engine::testing::TempStore temp;
    DeviceBackend device;
    engine::AudioSystem audio{&device};
    app::AppLifecycle lifecycle{world.engine, audio, *temp.store};
};

TEST_F(LifecycleTest, TheBackgroundCommitsWhatIsPendingBeforeThePhoneMayEndTheApp) {
    temp.store->setInt("Level_training", 4);
    EXPECT_EQ(temp.onDisk()->getInt("Level_training"), 0) << "not committed before";
    lifecycle.enterBackground();
    EXPECT_EQ(temp.onDisk()->getInt("Level_training"), 4);
}

TEST_F(LifecycleTest, TheSoundGoesQuietOnceAndComesBackOnceWhateverTheEventsRepeat) {
    lifecycle.enterForeground(); // a first focus, never in the background
    EXPECT_TRUE(device.suspensions.empty());
    // SDL says "will enter" and then "did enter"; a desktop window loses focus and is minimised.
    lifecycle.enterBackground();
    lifecycle.enterBackground();
    EXPECT_TRUE(audio.suspended());
    lifecycle.enterForeground();
    lifecycle.enterForeground();
    EXPECT_FALSE(audio.suspended());
    EXPECT_EQ(device.suspensions, (std::vector<bool>{true, false}));
}

TEST_F(LifecycleTest, LowMemoryLetsGoOfTheSoundsAndTheRenderersCaches) {
    int renderReleases = 0;
    lifecycle.setRenderCaches([&] {
        ++renderReleases;
        return std::size_t{3};
    });
    lifecycle.lowMemory();
    EXPECT_EQ(device.releases, 1);
    EXPECT_EQ(renderReleases, 1);
    lifecycle.setRenderCaches({});
    lifecycle.lowMemory(); // without a window, only the sounds
    EXPECT_EQ(device.releases, 2);
}

} // namespace

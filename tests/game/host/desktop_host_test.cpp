// The desktop host: messages go to the log, and a rewarded-video request plays the test advert, which
// grants through the receiver after 3 seconds of real time and grants nothing when closed early.
#include <gtest/gtest.h>

#include "game/host/desktop_host.h"
#include "game/host/test_advert.h"
#include "tests/engine/host/host_world.h"
#include "tests/support/quiet_log.h"

using namespace engine;

namespace {

// The host is built from the world's engine and the inbox, so w must be declared before it. Each
// test starts with an advert already requested.
struct DesktopHostTest : ::testing::Test {
    engine::testing::QuietLog quiet;
    LogCapture log;
    engine::testing::HostWorld w;
    game::DesktopHost host{w.world.engine, w.inbox};
    int granted = 0;

    // The host must be in use before the request goes out, or the message would not reach it.
    DesktopHostTest() {
        w.useHost(host);
        w.bridge().ClickWatchAdBtn("UnlockMode", [this] { ++granted; });
    }
    game::TestAdvert& advert() { return *host.advert(); }
};

TEST_F(DesktopHostTest, TheAdvertGrantsThroughTheReceiverAfterThreeSeconds) {
    EXPECT_TRUE(log.contains("host message: RewardUnlockMode"));
    EXPECT_TRUE(advert().playing());
    // 2.9 and then 3.1 seconds lie on either side of the three-second limit; the later five
    // seconds show that the grant is not repeated.
    w.world.runFor(2.9);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(advert().playing());
    w.world.runFor(0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(advert().playing());
    EXPECT_TRUE(log.contains("有参奖励发放!")) << "the receiver's path, as from the real host";
    w.world.runFor(5.0);
    EXPECT_EQ(granted, 1);
}

TEST_F(DesktopHostTest, ClosingEarlyGrantsNothing) {
    w.world.runFor(1.5);
    // Closed at 1.5 of 3 seconds. The run then goes on to 6.5, well past the moment when the
    // reward would have come.
    advert().Close();
    EXPECT_FALSE(advert().playing());
    w.world.runFor(5.0);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.contains("closed early: no reward"));
}

TEST_F(DesktopHostTest, APausedGameDoesNotHoldTheAdvert) {
    // Game time stands still at scale 0, so a grant after 3.1 seconds proves that the advert does
    // not count scaled time.
    w.world.engine.time().setTimeScale(0.0f);
    w.world.runFor(3.1);
    EXPECT_EQ(granted, 1);
}

TEST_F(DesktopHostTest, ASecondRequestWhileOnePlaysIsTurnedDown) {
    w.world.runFor(1.0);
    w.bridge().ClickWatchAdBtn("UnlockMode", [] {});
    EXPECT_TRUE(log.contains("already playing"));
    // This is 3.1 seconds after the first request but only 2.1 after the second. Had the second
    // restarted the advert, granted would still be 0.
    w.world.runFor(2.1);
    EXPECT_EQ(granted, 1) << "the first request's three seconds, granted once";
}

TEST_F(DesktopHostTest, OtherMessagesAreOnlyLogged) {
    // Ends the constructor's advert, so that playing() could only be true again if one of these
    // messages started a new one.
    advert().Close();
    w.bridge().ClickStartGameBtn();
    w.bridge().ClickSelectBtn("Reward"); // "ClickReward": not a request
    EXPECT_TRUE(log.contains("host message: StartGame"));
    EXPECT_TRUE(log.contains("host message: ClickReward"));
    EXPECT_FALSE(advert().playing());
}

// The advert runs to its end in the new scene, but callbacks belong to the bridge of the scene
// that registered them, so the receiver finds none and logs the message.
TEST_F(DesktopHostTest, TheAdvertSurvivesASceneChangeAndItsRewardFindsNoCallbackThere) {
    w.world.load("Other");
    w.world.runFor(3.1);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.contains("参数异常或未注册Action:RewardUnlockMode"));
}

} // namespace

// The host bridge: message texts, the per-scene host object, reward callbacks and custom rewards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/host/recive_android_msg_util.h"
#include "game/host/send_msg_android_util.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace game;
using engine::LogCapture;
using engine::testing::TestWorld;
using ::testing::ElementsAre;

namespace {

using engine::testing::QuietLog;

// The recording host is declared before the world and so outlives the engine that holds its
// address. Both scenes have a bridge of their own, which lets a test change scenes and meet a
// bridge with no callbacks yet.
struct HostBridgeTest : ::testing::Test {
    QuietLog quiet;
    LogCapture log;
    engine::RecordingHost host;
    TestWorld world;

    HostBridgeTest() {
        world.engine.setService<engine::HostRuntime>(&host);
        world.defineScene("WithBridge", [](engine::Scene& s) { s.createObject("Bridge").addComponent<SendMsgAndroidUtil>(); });
        world.defineScene("Other", [](engine::Scene& s) { s.createObject("Bridge").addComponent<SendMsgAndroidUtil>(); });
        world.load("WithBridge");
    }
    // Looks the bridge up anew at each call, so after a load it gives the new scene's bridge. The
    // active scene must have one, since the pointer is followed unchecked.
    SendMsgAndroidUtil& bridge() { return *SendMsgAndroidUtil::Instance(world.engine); }
};

TEST_F(HostBridgeTest, EachOperationSendsItsText) {
    // One row per call: the operation to run and the exact text the host must receive. Operations
    // with a flag have a row for each value, and an empty argument leaves just the prefix,
    // "Click".
    struct Case {
        std::function<void(SendMsgAndroidUtil&)> send;
        const char* text;
    };
    const Case cases[] = {
        {[](auto& b) { b.ClickOpenSettingBtn(true); }, "OpenSetting"},
        {[](auto& b) { b.ClickOpenSettingBtn(false); }, "CloseSetting"},
        {[](auto& b) { b.ClickStartGameBtn(); }, "StartGame"},
        {[](auto& b) { b.ClickPauseBtn(true); }, "PauseGame"},
        {[](auto& b) { b.ClickPauseBtn(false); }, "ContinueGame"},
        {[](auto& b) { b.ClickContinueGameBtn(); }, "ContinueGame"},
        {[](auto& b) { b.ClickQuitCurrentGameBtn(); }, "QuitCurrentGame"},
        {[](auto& b) { b.GameOver(); }, "GameOver"},
        {[](auto& b) { b.ClickRestartGameBtn(); }, "RestartGame"},
        {[](auto& b) { b.ClickExitGameBtn(); }, "ExitGame"},
        {[](auto& b) { b.ClickReturnBtn(); }, "ReturnBtn"},
        {[](auto& b) { b.ClickHomeBtn(); }, "HomeBtn"},
        {[](auto& b) { b.ClickBgMusicBtn(true); }, "OpenBgMusic"},
        {[](auto& b) { b.ClickBgMusicBtn(false); }, "CloseBgMusic"},
        {[](auto& b) { b.ClickAudioBtn(true); }, "OpenAudio"},
        {[](auto& b) { b.ClickAudioBtn(false); }, "CloseAudio"},
        {[](auto& b) { b.ClickVibrateBtn(true); }, "OpenVibrate"},
        {[](auto& b) { b.ClickVibrateBtn(false); }, "CloseVibrate"},
        {[](auto& b) { b.ClickRankBtn(true); }, "OpenRank"},
        {[](auto& b) { b.ClickRankBtn(false); }, "CloseRank"},
        {[](auto& b) { b.ClickOpenSkinBtn(true); }, "OpenSelectSkin"},
        {[](auto& b) { b.ClickOpenSkinBtn(false); }, "CloseSelectSkin"},
        {[](auto& b) { b.ClickSelectBtn("SelectLevel3"); }, "ClickSelectLevel3"},
        {[](auto& b) { b.ClickSelectBtn("SelectHero"); }, "ClickSelectHero"},
        {[](auto& b) { b.ClickSelectBtn(""); }, "Click"},
        {[](auto& b) { b.ClickConfirmBtn(); }, "ConfirmBtn"},
        {[](auto& b) { b.ClickCancleBtn(); }, "CancleBtn"},
        {[](auto& b) { b.ClickBuyBtn(); }, "BuyBtn"},
        {[](auto& b) { b.ClickStoreBtn(); }, "StoreBtn"},
        {[](auto& b) { b.ClickSkillUpBtn("Speed"); }, "SkillUpSpeed"},
        {[](auto& b) { b.ClickUseSkillBtn(); }, "UseSkillBtn"},
        {[](auto& b) { b.ClickOpenUIBtn("HelpPanel", true); }, "OpenHelpPanel"},
        {[](auto& b) { b.ClickOpenUIBtn("HelpPanel", false); }, "CloseHelpPanel"},
        {[](auto& b) { b.LoadScene("Garage"); }, "LoadGarage"},
        {[](auto& b) { b.ClickWatchAdBtn("Video", [] {}); }, "RewardVideo"},
    };
    for (const Case& c : cases) {
        c.send(bridge());
        // back() on an empty list is undefined, so a first operation that sent nothing must stop
        // the test here.
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages().back(), c.text);
    }
    // Together with the check of the last message after each row, the equal totals show that no
    // operation sends a second message.
    EXPECT_EQ(host.messages().size(), std::size(cases));
    EXPECT_EQ(host.created(), 1) << "one host object for the scene";
}

// Two messages in one scene share one host object; the first lookup after the load makes the
// second. The messages of both scenes land in the same recorder, hence 3.
TEST_F(HostBridgeTest, EachSceneMakesItsHostObjectAtItsFirstLookup) {
    bridge().GameOver();
    bridge().GameOver();
    EXPECT_EQ(host.created(), 1);
    world.load("Other");
    bridge().GameOver();
    EXPECT_EQ(host.created(), 2);
    EXPECT_EQ(host.messages().size(), 3u);
}

// Three game-over messages and one advert request fail in scene A but log a single error. The log
// is not cleared between scenes, so B's own error brings the count to 2.
TEST(HostBridge, WithoutAHostEveryMessageIsDroppedWithOneErrorPerScene) {
    QuietLog quiet;
    LogCapture log;
    TestWorld world;
    engine::NoHost noHost;
    world.engine.setService<engine::HostRuntime>(&noHost);
    world.defineScene("A", [](engine::Scene& s) { s.createObject("Bridge").addComponent<SendMsgAndroidUtil>(); });
    world.defineScene("B", [](engine::Scene& s) { s.createObject("Bridge").addComponent<SendMsgAndroidUtil>(); });
    world.load("A");
    for (int i = 0; i < 3; ++i) SendMsgAndroidUtil::Instance(world.engine)->GameOver();
    SendMsgAndroidUtil::Instance(world.engine)->ClickWatchAdBtn("Video", [] {});
    EXPECT_EQ(log.count("JavaObject异常"), 1);
    // The request above must leave no callback behind, as no advert could ever answer it.
    EXPECT_FALSE(SendMsgAndroidUtil::Instance(world.engine)->actDict()) << "nothing registered without a host";
    world.load("B");
    SendMsgAndroidUtil::Instance(world.engine)->GameOver();
    EXPECT_EQ(log.count("JavaObject异常"), 2);
}

// Instance makes a host object even when it finds no bridge and returns null. With no bridge in
// the scene the next lookup makes another, so two lookups give created() == 2.
TEST(HostBridge, ASceneWithoutABridgeMakesAHostObjectAtEveryLookup) {
    QuietLog quiet;
    TestWorld world;
    engine::RecordingHost host;
    world.engine.setService<engine::HostRuntime>(&host);
    EXPECT_EQ(SendMsgAndroidUtil::Instance(world.engine), nullptr);
    EXPECT_EQ(SendMsgAndroidUtil::Instance(world.engine), nullptr);
    EXPECT_EQ(host.created(), 2);
}

// Both requests are sent, but the second callback is dropped because the key is taken. A
// notification does not use the callback up: two of them run the first one twice.
TEST_F(HostBridgeTest, TheFirstCallbackForAKeyWinsAndRunsOnEveryNotification) {
    int first = 0, second = 0;
    bridge().ClickWatchAdBtn("Video", [&] { ++first; });
    bridge().ClickWatchAdBtn("Video", [&] { ++second; });
    EXPECT_THAT(host.messages(), ElementsAre("RewardVideo", "RewardVideo"));

    auto& r = world.object("Receiver").addComponent<ReciveAndroidMsgUtil>();
    r.GetAndroidMsg("RewardVideo");
    r.GetAndroidMsg("RewardVideo");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log.count("有参奖励发放!"), 2);

    // The notification must be the text that was sent. "Video" without its "Reward" prefix matches
    // no registration and is only logged.
    r.GetAndroidMsg("Video");
    EXPECT_TRUE(log.contains("参数异常或未注册Action:Video"));
}

// The empty type is turned away before both steps: no message goes out, and the callback table is
// not even created.
TEST_F(HostBridgeTest, EmptyAdvertTypeRegistersAndSendsNothing) {
    bridge().ClickWatchAdBtn("", [] {});
    EXPECT_TRUE(log.contains("广告类型为空!"));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(bridge().actDict());
}

// The receiver survives the load, so the reference stays usable, but the callback stayed with the
// first scene's bridge. The notification is looked up in the new scene's bridge and finds nothing.
TEST_F(HostBridgeTest, ARewardRegisteredInAnotherSceneIsNotFound) {
    int granted = 0;
    bridge().ClickWatchAdBtn("Video", [&] { ++granted; });
    auto& receiverObject = world.object("Receiver");
    auto& receiver = receiverObject.addComponent<ReciveAndroidMsgUtil>();
    world.load("Other");
    receiver.GetAndroidMsg("RewardVideo");
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.contains("参数异常或未注册Action:RewardVideo"));
}

TEST_F(HostBridgeTest, CustomRewardReadsTheCountAfterTheLastM) {
    // An empty count means that rewardAct must not be called; a null logged means that the call
    // must write no line at all.
    struct Case {
        const char* text;
        std::optional<int> count; // passed to rewardAct
        const char* logged;
    };
    // What follows the last m must be a whole int: "m5m12" gives 12, and "gemm-3" gives -3, so
    // negative counts pass. Without an m the whole text is read, so "7" counts and "Gold" does
    // not. Nothing to read gives its own message, and 0 is dropped silently. 2147483648 is one
    // more than an int holds and is refused, not wrapped; a trailing space is refused too.
    const Case cases[] = {
        {"coinm5", 5, "自定义:5"},
        {"m5m12", 12, "自定义:12"},
        {"7", 7, "自定义:7"},
        {"gemm-3", -3, "自定义:-3"},
        {"m2147483647", 2147483647, "自定义:2147483647"},
        {"m0", std::nullopt, nullptr},
        {"coinm", std::nullopt, "未添加数量"},
        {"", std::nullopt, "未添加数量"},
        {"coinmx", std::nullopt, "does not end in a decimal count"},
        {"m-", std::nullopt, "does not end in a decimal count"},
        {"m+", std::nullopt, "does not end in a decimal count"},
        {"m2147483648", std::nullopt, "does not end in a decimal count"},
        {"m99999999999999999999", std::nullopt, "does not end in a decimal count"},
        {"m5 ", std::nullopt, "does not end in a decimal count"},
        {"Gold", std::nullopt, "does not end in a decimal count"},
    };
    auto& r = world.object("Receiver").addComponent<ReciveAndroidMsgUtil>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each row, so a row that must not call the handler cannot pass or fail on the
        // previous row's number.
        std::optional<int> got;
        r.rewardAct = [&](int n) { got = n; };
        log.clear();
        r.CustomReward(c.text);
        EXPECT_EQ(got, c.count);
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty());
    }
    // The last handler refers to the loop's got, which no longer exists, so it must be removed
    // before CustomReward runs again.
    r.rewardAct = nullptr;
    log.clear();
    r.CustomReward("m4");
    EXPECT_TRUE(log.contains("自定义:4")) << "without a handler the reward is only logged";
}

// The receiver moves to the persistent scene and records the scene it came from. Loading that
// scene again builds a second receiver, which must give way to the first, or notifications would
// have two listeners.
TEST(Receiver, SurvivesLoadsAndACopyFromReloadingItsSceneRemovesItself) {
    QuietLog quiet;
    TestWorld world;
    world.defineScene("Splash", [](engine::Scene& s) { s.createObject("AndroidReceiver").addComponent<ReciveAndroidMsgUtil>(); });
    world.defineScene("Home", [](engine::Scene&) {});
    world.load("Splash");
    EXPECT_EQ(ReciveAndroidMsgUtil::mark(world.engine), "Splash");
    world.load("Home");
    world.frame();
    EXPECT_EQ(world.engine.persistentScene().findAll<ReciveAndroidMsgUtil>().size(), 1u);
    EXPECT_NE(world.engine.findFirst<ReciveAndroidMsgUtil>(), nullptr);

    world.load("Splash"); // the kept receiver's scene again: the new copy goes
    // The counts come after a frame, so that a removal put off until the frame's end has taken
    // place.
    world.frame();
    EXPECT_EQ(world.engine.persistentScene().findAll<ReciveAndroidMsgUtil>().size(), 1u);
    // The argument includes inactive objects, so a copy that was merely switched off would be
    // counted as well.
    EXPECT_EQ(world.scene().findAll<ReciveAndroidMsgUtil>(true).size(), 0u);
}

} // namespace

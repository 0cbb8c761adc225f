// The host's calls into the game: queued from any thread, delivered in order at the start of the next
// frame to the named receiver, and refused when they name no receiver or no text handler.
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/host/host_world.h"
#include "tests/support/quiet_log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Posts host calls to the inbox, steps the world's frames and reads what the handlers did or what
// was logged. A call names an object, a handler and a text; posting only queues it, and the next
// frame finds the receiver and runs the handler on the thread that runs the frame. Calls that
// cannot be delivered leave a log line instead.
struct HostInboxTest : ::testing::Test {
    engine::testing::QuietLog quiet;
    LogCapture log;
    // Declared before the world, so that it is still alive while the world told to use it is torn
    // down.
    RecordingHost host;
    engine::testing::HostWorld w;

    HostInboxTest() { w.useHost(host); }
};

TEST_F(HostInboxTest, CallsFromOtherThreadsArriveInOrderOnTheMainThreadNextFrame) {
    std::vector<int> counts;
    std::vector<std::thread::id> threads;
    w.receiver().rewardAct = [&](int n) {
        counts.push_back(n);
        threads.push_back(std::this_thread::get_id());
    };
    std::thread sender([&] {
        // The number at the end of the text reaches the reward callback as its count: "coinm4"
        // arrives as 4.
        for (int i = 1; i <= 5; ++i) w.inbox.post({"AndroidMsgReceiver", "CustomReward", "coinm" + std::to_string(i)});
    });
    // Joined before the frame runs, so all five calls are queued by then and none can slip into a
    // later frame.
    sender.join();
    EXPECT_TRUE(counts.empty()) << "nothing runs before the next frame";
    w.world.frame();
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 4, 5));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(w.inbox.empty());
}

TEST_F(HostInboxTest, ARewardArrivesBeforeTheFrameReadsInput) {
    int granted = 0;
    // The callback is only handed over here; it runs when the host's message is delivered.
    w.bridge().ClickWatchAdBtn("Video", [&] { ++granted; });
    w.inbox.post({"AndroidMsgReceiver", "GetAndroidMsg", "RewardVideo"});
    w.world.frame();
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.contains("有参奖励发放!"));
}

TEST_F(HostInboxTest, ACallPostedWhileCallsAreDeliveredWaitsForTheNextFrame) {
    std::vector<int> counts;
    w.receiver().rewardAct = [&](int n) {
        counts.push_back(n);
        // Posts from the first call only, or each delivery would queue another. "m2" enters the
        // queue during delivery and must still wait.
        if (n == 1) w.inbox.post({"AndroidMsgReceiver", "CustomReward", "m2"});
    };
    w.inbox.post({"AndroidMsgReceiver", "CustomReward", "m1"});
    w.world.frame();
    EXPECT_THAT(counts, ElementsAre(1));
    w.world.frame();
    EXPECT_THAT(counts, ElementsAre(1, 2));
}

TEST_F(HostInboxTest, CallsThatNameNoReceiverOrNoTextHandlerAreDroppedWithOneLine) {
    struct Case {
        HostCall call;
        const char* logged;
    };
    // The first three rows fail at finding the receiver, the last three at finding a handler on
    // it. SetActive would hide the receiver if the host could reach it by name, which the check
    // after the loop would show.
    const Case cases[] = {
        {{"NoSuchReceiver", "GetAndroidMsg", "RewardVideo"}, "which is no shown object"},
        {{"", "GetAndroidMsg", "RewardVideo"}, "which is no shown object"},
        {{"Level/AndroidMsgReceiver", "GetAndroidMsg", "RewardVideo"}, "which is no shown object"},
        {{"AndroidMsgReceiver", "NoSuchHandler", "x"}, "has no such handler taking a text"},
        {{"AndroidMsgReceiver", "SetActive", "false"}, "has no such handler taking a text"},
        {{"Bridge", "ClickPauseBtn", "true"}, "has no such handler taking a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.objectName + " " + c.call.method);
        // Cleared for each case, so the count of 1 below belongs to this call alone.
        log.clear();
        w.inbox.post(c.call);
        w.world.frame();
        EXPECT_EQ(log.count(c.logged), 1);
    }
    EXPECT_TRUE(w.world.engine.findActiveObject("AndroidMsgReceiver")) << "the receiver stays shown";
}

TEST_F(HostInboxTest, TheReceiverIsFoundInTheSceneThatKeepsItAfterALoad) {
    std::vector<int> counts;
    w.receiver().rewardAct = [&](int n) { counts.push_back(n); };
    // The active scene is now "Other", so the search for the receiver has to go beyond it.
    w.world.load("Other");
    w.inbox.post({"AndroidMsgReceiver", "CustomReward", "m3"});
    w.world.frame();
    EXPECT_THAT(counts, ElementsAre(3));
}

} // namespace

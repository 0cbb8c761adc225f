// The log hands each line to its subscribers with a stack text and a type; texts pass unchanged.
#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;

namespace {

// Checks the log through subscribers that record what they are handed, with the stderr copy
// switched off while lines are written and back on afterwards. One case compares the recorded
// text, type and stack; the other writes a line from inside a subscriber.
TEST(Log, SubscribersReceiveTextStackAndTypeUnchanged) {
    Log::setStderrEnabled(false);
    std::vector<std::tuple<std::string, std::string, LogType>> got;
    int id = Log::subscribe([&](std::string_view text, std::string_view stack, LogType type) {
        got.emplace_back(std::string(text), std::string(stack), type);
    });
    Log::info("任务完成!!!");
    Log::warning("careful");
    Log::error("JavaObject异常");
    Log::unsubscribe(id);
    // Written after the unsubscribe, so the count of 3 below also proves that the subscription has
    // ended.
    Log::error("not seen");
    Log::setStderrEnabled(true);

    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::get<0>(got[0]), "任务完成!!!");
    EXPECT_EQ(std::get<2>(got[0]), LogType::Info);
    EXPECT_EQ(std::get<2>(got[1]), LogType::Warning);
    EXPECT_EQ(std::get<0>(got[2]), "JavaObject异常");
    EXPECT_EQ(std::get<2>(got[2]), LogType::Error);
    EXPECT_NE(std::get<1>(got[2]).find("log_test.cpp"), std::string::npos) << "the stack text names the writer";
}

TEST(Log, ALineWrittenByASubscriberDoesNotRecurse) {
    Log::setStderrEnabled(false);
    int calls = 0;
    int id = Log::subscribe([&](std::string_view, std::string_view, LogType) {
        ++calls;
        // Without a guard in the log this line would call the subscriber again without end.
        Log::info("echo");
    });
    Log::info("once");
    Log::unsubscribe(id);
    Log::setStderrEnabled(true);
    EXPECT_EQ(calls, 1);
}

} // namespace

// The desktop analytics sinks: one JSON line per event in a file, or one info line in the log.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "tests/support/quiet_log.h"
#include "tests/support/temp_store.h"

using namespace engine;

namespace {

// Runs the two analytics sinks on real events and checks the exact text they leave behind. The
// file sink gets a path, an engine's clock and a platform, and its output is read back from disk
// once the sink is gone. Failures and the log sink are observed through a LogCapture, which has to
// exist before the sink so that it also hears what construction logs.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Holds a case of each printed type, with values that are easy to get wrong: 0.1f has no exact
// binary form, and the last text needs both escaped quotes and untouched UTF-8.
const AnalyticsParameters kParameters{
    {"App PlatForm", std::string("LinuxPlayer")}, {"Level Number", 7}, {"Total Currency", 1500.0f}, {"Part", 0.1f}, {"Name", std::string("步枪 \"M4\"")}};

TEST(AnalyticsFile, EachEventIsOneLineWithTypedParametersInOrderGameTimeAndPlatform) {
    engine::testing::TempStore temp; // a fresh folder
    const auto file = temp.dir / "events.jsonl";
    Engine engine;
    {
        // The inner scope destroys the sink before the file is read, so the check does not depend
        // on when output is flushed.
        AnalyticsFile sink(file, engine.time(), Platform::LinuxPlayer);
        ASSERT_TRUE(sink.fileOpen());
        sink.customEvent("First", kParameters);
        engine.runFrame(0.5);
        sink.customEvent("Second", {});
    }
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared as text, which fixes the key order and the number format: 7 stays
    // whole, 1500.0 keeps its decimal, and 0.1f prints as 0.1 rather than its widened double.
    EXPECT_EQ(lines[0],
              R"({"event":"First","parameters":[{"name":"App PlatForm","type":"text","value":"LinuxPlayer"},)"
              R"({"name":"Level Number","type":"int","value":7},{"name":"Total Currency","type":"float","value":1500.0},)"
              R"({"name":"Part","type":"float","value":0.1},{"name":"Name","type":"text","value":"步枪 \"M4\""}],)"
              R"("time":0.0,"platform":"LinuxPlayer"})");
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Second");
    EXPECT_TRUE(second["parameters"].empty());
    EXPECT_NEAR(second["time"].get<double>(), 1.0 / 3.0, 1e-6) << "game time, a long frame capped";
}

// A file that cannot be opened is the owner's to report (the run refuses to start); one that fails
// later says so once.
TEST(AnalyticsFile, AFileThatCannotBeWrittenDropsEventsAndAFailureLaterSaysSoOnce) {
    struct Case {
        const char* file;
        const char* logged;
        int lines;
    };
    const Case cases[] = {
        {"/nonexistent-folder/events.jsonl", "cannot write the analytics file", 0}, // from the start
        {"/dev/full", "cannot write the analytics file any more", 1},               // a full disk, later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::testing::QuietLog quiet;
        LogCapture log;
        Engine engine;
        AnalyticsFile sink(c.file, engine.time(), Platform::LinuxPlayer);
        sink.customEvent("Lost", kParameters);
        // The second event separates one report per failure from one per event, which would count
        // 2 for /dev/full.
        sink.customEvent("Lost too", kParameters);
        EXPECT_FALSE(sink.fileOpen());
        EXPECT_EQ(log.count(c.logged), c.lines);
    }
}

TEST(AnalyticsLog, EachEventIsOneInfoLine) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    AnalyticsLog sink;
    sink.customEvent("Score-Points In Game", {{"App PlatForm", std::string("LinuxPlayer")}, {"Score-Points", 0.0f}});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, R"(analytics: Score-Points In Game {App PlatForm: "LinuxPlayer", Score-Points: 0.0})");
    EXPECT_EQ(log.lines()[0].type, LogType::Info);
}

TEST(AnalyticsValueText, MalformedTextIsReplacedNotLost) {
    // The byte 0xFF cannot occur in UTF-8, so it becomes U+FFFD, encoded as EF BF BD, while the
    // "a" before it survives.
    EXPECT_EQ(analyticsValueText(std::string("a\xff")), "\"a\xEF\xBF\xBD\"");
}

} // namespace

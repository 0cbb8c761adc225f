// `bootcamp prefs`: set, get and list round trips, and bad arguments.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/cli/prefs_command.h"
#include "engine/core/log.h"

namespace {

// GoogleTest builds a new fixture for each test, and the folder name carries the test's name, so
// one test does not see what another saved. The folder itself is not made here; the destructor
// removes it with the store inside.
struct PrefsCommandTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("bootcamp-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = dir / "save.db";
    std::ostringstream out, err;

    ~PrefsCommandTest() override { std::filesystem::remove_all(dir); }
    // Both streams are emptied first, so afterwards they hold the output of this command alone.
    // The store file stays between calls, and a get sees an earlier set only through it.
    int run(std::vector<std::string> words) {
        out.str("");
        err.str("");
        return app::runPrefs(file, words, out, err);
    }
};

TEST_F(PrefsCommandTest, SetThenGetAndList) {
    EXPECT_EQ(run({"set", "ModeValue", "string", "TrainingMode"}), 0);
    EXPECT_EQ(run({"set", "Level_training", "int", "3"}), 0);
    EXPECT_EQ(run({"set", "total_cash", "float", "4050"}), 0);
    EXPECT_EQ(run({"set", "army", "string", "任务"}), 0);
    EXPECT_EQ(run({"get", "total_cash"}), 0);
    EXPECT_EQ(out.str(), "float 4050\n");
    EXPECT_EQ(run({"list"}), 0);
    // The list is in byte order of the keys, not the order of the sets: capitals come before small
    // letters, so ModeValue stands before army.
    EXPECT_EQ(out.str(), "Level_training int 3\nModeValue string TrainingMode\narmy string 任务\ntotal_cash float 4050\n");
}

TEST_F(PrefsCommandTest, BadArgumentsExitWithTwo) {
    // The numbers fail for different reasons: 99999999999 does not fit a 32-bit int, 1e39 is above
    // the largest float (about 3.4e38), and 1.5x has text left over after the number.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"lsit"}, {"get"}, {"get", "missing"}, {"set", "k", "int", "3.5"}, {"set", "k", "float", "x"},
        {"set", "k", "bool", "true"}, {"set", "k", "int"}, {"set", "", "int", "1"}, {"set", "k", "int", "99999999999"},
        {"set", "k", "int", ""}, {"set", "k", "float", "1e39"}, {"set", "k", "float", "nan"}, {"set", "k", "float", "-inf"},
        {"set", "k", "int", "0x10"}, {"set", "k", "float", "1.5x"},
    };
    for (const auto& words : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(run(words), 2);
        EXPECT_FALSE(err.str().empty());
    }
}

TEST_F(PrefsCommandTest, AFloatBelowTheNormalRangeIsAFloat) {
    EXPECT_EQ(run({"set", "tiny", "float", "1e-40"}), 0) << err.str();
    EXPECT_EQ(run({"get", "tiny"}), 0);
    EXPECT_NE(out.str().find("float 1e-40"), std::string::npos) << out.str();
}

// Wherever the store cannot be written, a set says so and exits 1: nothing was saved.
TEST_F(PrefsCommandTest, ASetThatCannotBeSavedExitsWithOne) {
    engine::LogCapture quiet;
    engine::Log::setStderrEnabled(false);
    std::filesystem::create_directories(dir);
    // A regular file cannot serve as a folder, so no store can be made below it.
    std::ofstream(dir / "a-file") << "not a folder";
    const std::filesystem::path places[] = {dir / "a-file" / "save.db", "/dev/null", "/proc/bootcamp/save.db"};
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        out.str("");
        err.str("");
        // Called directly because run() is tied to the fixture's own file.
        EXPECT_EQ(app::runPrefs(place, {"set", "k", "int", "1"}, out, err), 1);
        EXPECT_NE(err.str().find("nothing was saved"), std::string::npos) << err.str();
    }
    engine::Log::setStderrEnabled(true);
}

} // namespace

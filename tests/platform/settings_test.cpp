// The settings file: kept beside the saved state, read back as written, brought into range, and a
// damaged file gives the defaults with one line.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "tests/support/quiet_log.h"

using namespace engine;

namespace {

// Each test works in a folder named after itself, emptied before and removed after, so a file left
// by an aborted run cannot turn up in the next one.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SettingsFileTest() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next load; opening it also drops what an earlier call wrote.
    void write(const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (std::string("bootcamp_settings_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::filesystem::path file = settingsFileBeside(dir / "save.db");
};

TEST_F(SettingsFileTest, LivesBesideTheSavedStateAndReadsBackAsWritten) {
    EXPECT_EQ(file, dir / "settings.json");
    EXPECT_EQ(loadSettings(file), Settings{}) << "no file: the defaults";
    SettingsService service(file);
    Settings s = service.settings();
    s.masterVolume = 0.25f;
    s.musicVolume = 0.0f;
    s.shadows = Quality::Low;
    s.particles = Quality::Off;
    s.resolutionScale = 0.75f;
    s.frameCap = 30;
    s.showGhost = false;
    s.escapePauses = true;
    service.change(s);
    EXPECT_EQ(service.version(), 1);
    EXPECT_EQ(loadSettings(file), s);
    EXPECT_EQ(SettingsService(file).settings(), s) << "a new run starts with them";
}

struct DamagedCase {
    const char* text;
    const char* what;
};

TEST_F(SettingsFileTest, ADamagedFileGivesTheDefaultsWithOneLine) {
    // An object that stops after a comma, valid JSON with an array at the top, and bytes that are
    // no JSON at all.
    const DamagedCase cases[] = {{"{\"masterVolume\": 0.5,", "cut short"}, {"[1, 2]", "not an object"}, {"\x01\x02garbage", "garbage"}};
    for (const DamagedCase& c : cases) {
        engine::testing::QuietLog quiet;
        // A new capture for each case, so the count of one does not include the line of the case
        // before.
        LogCapture log;
        write(c.text);
        EXPECT_EQ(loadSettings(file), Settings{}) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains("the settings file is damaged")) << c.what;
    }
}

TEST_F(SettingsFileTest, ValuesOutOfRangeAreBroughtIntoRangeAndUnknownOnesKeepTheirDefault) {
    // Numbers go to the nearest limit: 7 becomes 1, -1 becomes 0, 0.1 becomes 0.5 and 100000
    // becomes 240. The valid "low" among them is still read, so one bad value does not cost the
    // others.
    write(R"({"masterVolume": 7, "soundVolume": -1, "resolutionScale": 0.1, "frameCap": 100000, "shadows": "ultra", "particles": "low", "escape": "sideways"})");
    const Settings s = loadSettings(file);
    EXPECT_EQ(s.masterVolume, 1.0f);
    EXPECT_EQ(s.soundVolume, 0.0f);
    EXPECT_EQ(s.resolutionScale, 0.5f);
    EXPECT_EQ(s.frameCap, 240);
    EXPECT_EQ(s.shadows, Quality::High);
    EXPECT_EQ(s.particles, Quality::Low);
    EXPECT_FALSE(s.escapePauses) << "an unknown choice quits, as Escape does by default";
}

} // namespace

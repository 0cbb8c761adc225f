// The settings file: kept beside the saved state, read back as written, brought into range, and a
// damaged file gives the defaults with one line.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "tests/support/quiet_log.h"

using namespace engine;

namespace {

// Checks the settings file by writing raw text to disk, loading it and comparing the result with
// expected Settings. Each test gets its own folder, made by the fixture and removed afterwards,
// and no settings file exists until the test writes one or a service saves one. Loading starts
// from a set of defaults, lets the file's profile replace the graphics values, then applies the
// keys the file spells out. Tests of bad input also capture the log, because the number and
// wording of its lines are part of what is checked.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        // Clears what an interrupted run may have left, since a stale file would break the tests
        // that start without one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SettingsFileTest() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller loads it. Opening it truncates the file, so each write replaces the last one.
    void write(const std::string& text) { std::ofstream(file) << text; }

    // The running test's name keeps the folders of different tests apart. This member must stay
    // above file, whose initialiser uses it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                (std::string("bootcamp_settings_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = settingsFileBeside(dir / "save.db");
};

TEST_F(SettingsFileTest, LivesBesideTheSavedStateAndReadsBackAsWritten) {
    EXPECT_EQ(file, dir / "settings.json");
    EXPECT_EQ(loadSettings(file), Settings{}) << "no file: the defaults";
    SettingsService service(file);
    Settings s = service.settings();
    s.profile = Profile::Phone;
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
    // Loaded straight after change(), so the new values must already be in the file when that call
    // returns.
    EXPECT_EQ(loadSettings(file), s);
    EXPECT_EQ(SettingsService(file).settings(), s) << "a new run starts with them";
}

// A phone starts on the phone profile, a desktop as before; a file's profile gives the keys it leaves
// out, and a key written beside it wins.
TEST_F(SettingsFileTest, ThePlatformPicksTheDefaultProfileAndAFilesProfileFillsWhatItLeavesOut) {
    const Settings phone = settingsOfProfile(Profile::Phone);
    EXPECT_EQ(defaultSettings(Platform::LinuxPlayer), Settings{});
    EXPECT_EQ(defaultSettings(Platform::Android), phone);
    EXPECT_EQ(phone.profile, Profile::Phone);
    EXPECT_LT(phone.resolutionScale, 1.0f);
    EXPECT_LT(shadowMapTexels(phone), shadowMapTexels(Settings{}));
    EXPECT_EQ(phone.masterVolume, Settings{}.masterVolume) << "a profile is graphics only";
    EXPECT_EQ(phone.frameCap, Settings{}.frameCap);

    // Must run before the first write below: with no file, the service can only start from the
    // defaults handed to it.
    EXPECT_EQ(SettingsService(file, defaultSettings(Platform::Android)).settings(), phone) << "no file yet";
    write(R"({"masterVolume": 0.5})");
    EXPECT_EQ(loadSettings(file, phone).profile, Profile::Phone) << "a file from before profiles keeps the platform's";
    EXPECT_EQ(loadSettings(file, phone).shadows, phone.shadows);
    EXPECT_EQ(loadSettings(file).profile, Profile::Desktop);

    // The two keys pull apart: the profile lowers the graphics values, and the explicit "high"
    // must then override the one the profile set for shadows.
    write(R"({"profile": "phone", "shadows": "high"})");
    const Settings read = loadSettings(file);
    EXPECT_EQ(read.profile, Profile::Phone);
    EXPECT_EQ(read.particles, phone.particles) << "left out: the profile's";
    EXPECT_EQ(read.resolutionScale, phone.resolutionScale);
    EXPECT_EQ(read.shadows, Quality::High) << "written: the file's";
    EXPECT_EQ(loadSettings(file, phone).shadows, Quality::High);

    // The fallback here is the phone's, yet the result equals Settings{}: a named profile replaces
    // the fallback's graphics values instead of merging with them.
    write(R"({"profile": "desktop"})");
    EXPECT_EQ(loadSettings(file, phone), Settings{}) << "a desktop profile chosen on a phone";
}

struct DamagedCase {
    const char* text;
    const char* what;
};

TEST_F(SettingsFileTest, ADamagedFileGivesTheDefaultsWithOneLine) {
    // Three kinds of damage: text that ends too early, valid JSON with the wrong root, and no JSON
    // at all. The first holds a readable masterVolume of 0.5 before the cut, which must not leak
    // into the result.
    const DamagedCase cases[] = {{"{\"masterVolume\": 0.5,", "cut short"}, {"[1, 2]", "not an object"}, {"\x01\x02garbage", "garbage"}};
    for (const DamagedCase& c : cases) {
        engine::testing::QuietLog quiet;
        // A new capture for each case starts the line count at zero, so the check for exactly one
        // line is per file.
        LogCapture log;
        write(c.text);
        EXPECT_EQ(loadSettings(file), Settings{}) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains("the settings file is damaged")) << c.what;
    }
}

// Every value is brought into its range before it is converted (1e30 has no int, 4294967356 would wrap
// to 60), and a value of the wrong kind keeps its default; each bad key gives one line naming it.
TEST_F(SettingsFileTest, EachBadValueIsBroughtIntoRangeOrKeepsItsDefaultWithOneLineNamingItsKey) {
    // The check is a predicate because each case looks at a different field, and the profile cases
    // compare the whole struct.
    struct Case {
        const char* json;
        std::function<bool(const Settings&)> holds;
        const char* line; // "" when the value is good as it stands
    };
    // 4294967356 is 2^32 + 60, so a wrap would give a plausible 60 where 240 is due. For frameCap,
    // 5 rises to 15, but 0 and -1e300 both give 0 without a line. 59.6 rounds to 60, also
    // silently.
    const Case cases[] = {
        {R"("frameCap": 1e30)", [](const Settings& s) { return s.frameCap == 240; }, "\"frameCap\" is 1e+30, outside 15 to 240; it is 240"},
        {R"("frameCap": 4294967356)", [](const Settings& s) { return s.frameCap == 240; }, "\"frameCap\" is 4294967356, outside 15 to 240"},
        {R"("frameCap": 100000)", [](const Settings& s) { return s.frameCap == 240; }, "\"frameCap\""},
        {R"("frameCap": 5)", [](const Settings& s) { return s.frameCap == 15; }, "\"frameCap\" is 5, outside 15 to 240; it is 15"},
        {R"("frameCap": -1e300)", [](const Settings& s) { return s.frameCap == 0; }, ""},
        {R"("frameCap": 0)", [](const Settings& s) { return s.frameCap == 0; }, ""},
        {R"("frameCap": 59.6)", [](const Settings& s) { return s.frameCap == 60; }, ""},
        {R"("frameCap": "sixty")", [](const Settings& s) { return s.frameCap == 60; }, "\"frameCap\" is \"sixty\", not 0 (the display's rate)"},
        {R"("masterVolume": "loud")", [](const Settings& s) { return s.masterVolume == 1.0f; }, "\"masterVolume\" is \"loud\", not a number from 0 to 1"},
        {R"("masterVolume": 7)", [](const Settings& s) { return s.masterVolume == 1.0f; }, "\"masterVolume\" is 7, outside 0 to 1; it is 1"},
        {R"("soundVolume": -1)", [](const Settings& s) { return s.soundVolume == 0.0f; }, "\"soundVolume\" is -1, outside 0 to 1; it is 0"},
        {R"("musicVolume": 1e300)", [](const Settings& s) { return s.musicVolume == 1.0f; }, "\"musicVolume\" is 1e+300"},
        {R"("musicVolume": [0.5])", [](const Settings& s) { return s.musicVolume == 0.7f; }, "\"musicVolume\" is [0.5], not a number"},
        {R"("resolutionScale": 0.1)", [](const Settings& s) { return s.resolutionScale == 0.5f; }, "\"resolutionScale\" is 0.1, outside 0.5 to 1"},
        {R"("resolutionScale": 0.75)", [](const Settings& s) { return s.resolutionScale == 0.75f; }, ""},
        {R"("shadows": "ultra")", [](const Settings& s) { return s.shadows == Quality::High; }, "\"shadows\" is \"ultra\", not \"off\", \"low\" or \"high\""},
        {R"("shadows": 2)", [](const Settings& s) { return s.shadows == Quality::High; }, "\"shadows\" is 2, not"},
        {R"("particles": "low")", [](const Settings& s) { return s.particles == Quality::Low; }, ""},
        {R"("particles": null)", [](const Settings& s) { return s.particles == Quality::High; }, "\"particles\" is null"},
        {R"("escape": "pause")", [](const Settings& s) { return s.escapePauses; }, ""},
        {R"("profile": "tablet")", [](const Settings& s) { return s == Settings{}; }, "\"profile\" is \"tablet\", not \"phone\" or \"desktop\"; it keeps its default"},
        {R"("profile": "phone")", [](const Settings& s) { return s == settingsOfProfile(Profile::Phone); }, ""},
        {R"("escape": "sideways")", [](const Settings& s) { return !s.escapePauses; }, "\"escape\" is \"sideways\", not \"pause\" or \"quit\"; it keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::testing::QuietLog quiet;
        LogCapture log;
        write(std::string("{") + c.json + "}");
        EXPECT_TRUE(c.holds(loadSettings(file)));
        // An empty expected line means that nothing may be logged, so a good value must load in
        // silence.
        EXPECT_EQ(log.lines().size(), *c.line ? 1u : 0u);
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << (log.lines().empty() ? "" : log.lines()[0].text);
        }
    }
}

TEST_F(SettingsFileTest, AFileNestedTooDeepIsDamagedAndAPipeIsNeverOpened) {
    engine::testing::QuietLog quiet;
    LogCapture log;
    // The 50000 brackets are never closed. A parser that recursed once per level could run out of
    // stack here, so the loader has to stop at its depth limit and report the file as damaged.
    write("{\"frameCap\": " + std::string(50000, '['));
    EXPECT_EQ(loadSettings(file), Settings{});
    EXPECT_TRUE(log.contains("nested deeper than 256 levels")) << log.lines()[0].text;

    // mkfifo fails when the path already exists, so the regular file has to go first.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits until some process opens it for writing. None does
    // here, so a loader that opened it would hang the test instead of failing it.
    EXPECT_EQ(loadSettings(file), Settings{}) << "returns at once, with nothing written into the pipe";
    EXPECT_TRUE(log.contains("is not a regular file"));
    EXPECT_FALSE(saveSettings(file, Settings{})) << "a pipe is not written either: that would block too";
}

} // namespace

// Recordings keep every step and the starting state, and a file that is not one is refused cleanly.
#include <gtest/gtest.h>

#include <fstream>

#include "app/script/recording.h"

namespace {

// Names a file in the temp directory after the running test, which keeps the tests here apart.
// Writing and removing it are left to the caller.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("bootcamp-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

TEST(Recording, ARecordingReadsBackAsItWasWritten) {
    app::Recording r;
    r.frameSeconds = 1.0 / 30.0;
    r.scene = "GamePlay";
    r.recordingHost = true;
    r.desktopHost = true;
    r.seed = 77;
    // An int, a float and two strings, one of them outside ASCII. Values are compared together
    // with their type, so an int that came back as a float would fail.
    r.prefs = {{"ModeValue", std::string("TrainingMode")}, {"Level_training", 3}, {"total_cash", 150.5f}, {"army", std::string("任务")}};
    // The fractions are halves and quarters, which a float holds exactly, so plain equality works
    // after the trip through text.
    engine::InputEvent press{.type = engine::InputEventType::PointerDown, .pointerId = 1000, .position = {640.5f, 360.25f}};
    engine::InputEvent hold{.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Vertical, .value = -0.5f};
    r.steps = {{0, std::string("scene GamePlay")}, {12, press}, {12, hold}, {40, std::string("call type:GameController PauseBtn")}};
    r.frames = 99;

    const auto file = tempFile("rec.json");
    std::string error;
    ASSERT_TRUE(app::saveRecording(r, file, error)) << error;
    auto back = app::loadRecording(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frameSeconds, r.frameSeconds);
    EXPECT_EQ(back->scene, "GamePlay");
    EXPECT_TRUE(back->recordingHost);
    EXPECT_TRUE(back->desktopHost);
    EXPECT_EQ(back->seed, 77u) << "the replay draws the same random numbers";
    EXPECT_EQ(back->frames, 99);
    ASSERT_EQ(back->prefs.size(), 4u);
    for (size_t i = 0; i < r.prefs.size(); ++i) {
        EXPECT_EQ(back->prefs[i].key, r.prefs[i].key);
        EXPECT_EQ(back->prefs[i].value, r.prefs[i].value);
    }
    ASSERT_EQ(back->steps.size(), 4u);
    for (size_t i = 0; i < r.steps.size(); ++i) {
        EXPECT_EQ(back->steps[i].frame, r.steps[i].frame);
        EXPECT_EQ(back->steps[i].what, r.steps[i].what);
    }
}

TEST(Recording, AFileThatIsNotARecordingIsRefusedWithItsName) {
    const char* cases[] = {"", "not json", "{\"recording\": 2}", "{\"recording\": 1}",
                           "{\"recording\": 1, \"frameSeconds\": 0, \"scene\": \"A\", \"host\": false, \"frames\": 1, \"prefs\": [], \"steps\": []}",
                           "{\"recording\": 1, \"frameSeconds\": 0.1, \"scene\": \"A\", \"host\": false, \"frames\": 1, \"prefs\": [[\"k\", \"bool\", true]], \"steps\": []}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto file = tempFile("bad.json");
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the load reads it.
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(app::loadRecording(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        std::filesystem::remove(file);
    }
}

// Every number of a recording is checked where it is read: one line names the file, the field and the
// range, and nothing of the recording is used.
TEST(Recording, ValuesOutOfTheirRangeAreRefusedNamingTheField) {
    // A plain input event; each case changes a single field of it, so the error has one field to
    // name.
    const std::string event = R"({"type": 0, "key": 0, "pointer": 0, "x": 0, "y": 0, "axis": 0, "value": 0})";
    // Puts a new value into one field of the event and wraps the event in a recording. The old
    // value runs from just after the key to the next comma or brace: for key and 99, the 0 before
    // the comma gives way to 99. The field must be one the event has, and the value goes in as raw
    // JSON, so a string brings its own quotes.
    auto withEvent = [&](const std::string& field, const std::string& value) {
        std::string e = event;
        const std::string key = "\"" + field + "\": ";
        const size_t at = e.find(key) + key.size();
        e.replace(at, e.find_first_of(",}", at) - at, value);
        return R"({"recording": 1, "frameSeconds": 0.1, "scene": "A", "host": false, "frames": 10, "prefs": [], "steps": [{"frame": 1, "input": )" +
               e + "}]}";
    };
    // The same replacement on the recording's own fields. The old values hold no comma or closing
    // brace, so the cut is right for arrays too: for steps, the [] before the last brace becomes
    // {}.
    auto withTop = [](const std::string& field, const std::string& value) {
        std::string doc = R"({"recording": 1, "frameSeconds": 0.1, "scene": "A", "host": false, "frames": 10, "prefs": [], "steps": []})";
        const std::string key = "\"" + field + "\": ";
        const size_t at = doc.find(key) + key.size();
        doc.replace(at, doc.find_first_of(",}", at) - at, value);
        return doc;
    };
    auto withPref = [](const std::string& pref) {
        return R"({"recording": 1, "frameSeconds": 0.1, "scene": "A", "host": false, "frames": 10, "prefs": [)" + pref + R"(], "steps": []})";
    };
    // May hold several steps separated by commas, as the case with frames 5 and 4 needs.
    auto withStep = [](const std::string& step) {
        return R"({"recording": 1, "frameSeconds": 0.1, "scene": "A", "host": false, "frames": 10, "prefs": [], "steps": [)" + step + "]}";
    };
    struct Case {
        std::string text;
        // Path of the place the error must name: prefs[0][2] is the value of the first pref,
        // prefs[0] the whole pref when a part of it is missing.
        const char* where;
    };
    // Some values are too big for the number type and some only outside the field's range:
    // 99999999999 does not fit a 32-bit int, while key 99 does and is still refused. The step
    // cases rest on the recording's 10 frames: frame 11 lies past the end, and frame 4 after 5
    // goes backwards, which is blamed on steps[1].
    const Case cases[] = {
        {withEvent("key", "100000000"), "steps[0].input.key"},
        {withEvent("key", "99"), "steps[0].input.key"},
        {withEvent("key", "-1"), "steps[0].input.key"},
        {withEvent("axis", "7"), "steps[0].input.axis"},
        {withEvent("axis", "-2147483649"), "steps[0].input.axis"},
        {withEvent("type", "42"), "steps[0].input.type"},
        {withEvent("type", "-1"), "steps[0].input.type"},
        {withEvent("x", "1e39"), "steps[0].input.x"},
        {withEvent("y", "-1e39"), "steps[0].input.y"},
        {withEvent("value", "1e39"), "steps[0].input.value"},
        {withEvent("value", "2"), "steps[0].input.value"},
        {withEvent("pointer", "99999999999"), "steps[0].input.pointer"},
        {withEvent("pointer", "1.5"), "steps[0].input.pointer"},
        {withEvent("key", "\"Space\""), "steps[0].input.key"},
        {withTop("frames", "9e18"), "frames"},
        {withTop("frames", "9000000000000000000"), "frames"},
        {withTop("frames", "864001"), "frames"},
        {withTop("frames", "-1"), "frames"},
        {withTop("frameSeconds", "1e300"), "frameSeconds"},
        {withTop("frameSeconds", "0"), "frameSeconds"},
        {withTop("frameSeconds", "-0.1"), "frameSeconds"},
        {withTop("host", "1"), "host"},
        {withTop("scene", "3"), "scene"},
        {withTop("steps", "{}"), "steps"},
        {withPref(R"(["k", "int", 99999999999])"), "prefs[0][2]"},
        {withPref(R"(["k", "int", 1.5])"), "prefs[0][2]"},
        {withPref(R"(["k", "float", 1e300])"), "prefs[0][2]"},
        {withPref(R"(["k", "string", 3])"), "prefs[0][2]"},
        {withPref(R"(["", "int", 1])"), "prefs[0][0]"},
        {withPref(R"(["k", "int"])"), "prefs[0]"},
        {withStep(R"({"frame": 11, "script": "quit"})"), "steps[0].frame"},
        {withStep(R"({"frame": 5, "script": "quit"}, {"frame": 4, "script": "quit"})"), "steps[1].frame"},
        {withStep(R"({"frame": 1, "script": "jump"})"), "steps[0].script"},
        {withStep(R"({"frame": 1, "script": "set pref x float 1e39"})"), "steps[0].script"},
        {withStep(R"({"frame": 1})"), "steps[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = tempFile("range.json");
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(app::loadRecording(file, error));
        // Position 0 means the message starts with the file and the field, not just that it
        // mentions them.
        EXPECT_EQ(error.find(file.string() + ": " + c.where + ": "), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        std::filesystem::remove(file);
    }
}

TEST(Recording, ADayOfFramesIsTheLongestRecording) {
    const auto file = tempFile("day.json");
    // 864000 frames of 0.1 s are 86400 s, one day; the table above refuses 864001 at the same
    // frame length. The pref 1e-40 lies below the smallest normal float, about 1.18e-38.
    std::ofstream(file) << R"({"recording": 1, "frameSeconds": 0.1, "scene": "A", "host": false, "frames": 864000, "prefs": [["tiny", "float", 1e-40]], "steps": []})";
    std::string error;
    auto r = app::loadRecording(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->frames, 864000);
    EXPECT_GT(std::get<float>(r->prefs[0].value), 0.0f) << "a float below the normal range is a float";
}

} // namespace

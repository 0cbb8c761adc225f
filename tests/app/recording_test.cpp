// Recordings keep every step and the starting state, and a file that is not one is refused cleanly.
#include <gtest/gtest.h>

#include <fstream>

#include "app/recording.h"

namespace {

// The running test's name is part of the file name, so two tests using the same short name do not
// overwrite each other. Nothing is created here; the caller writes and removes the file.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("bootcamp-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

TEST(Recording, ARecordingReadsBackAsItWasWritten) {
    app::Recording r;
    // A thirtieth has no exact binary form, so the equality below holds only if the file keeps
    // enough digits to give back the same double.
    r.frameSeconds = 1.0 / 30.0;
    r.scene = "GamePlay";
    r.recordingHost = true;
    r.desktopHost = true;
    r.prefs = {{"ModeValue", std::string("TrainingMode")}, {"Level_training", 3}, {"total_cash", 150.5f}, {"army", std::string("任务")}};
    engine::InputEvent press{.type = engine::InputEventType::PointerDown, .pointerId = 1000, .position = {640.5f, 360.25f}};
    engine::InputEvent hold{.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Vertical, .value = -0.5f};
    // Both kinds of step are here, script lines and input events, and two share frame 12 so that
    // their order within a frame is checked too.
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
    EXPECT_EQ(back->frames, 99);
    // Sizes are asserted first, since the loop indexes both lists together.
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
    // From top to bottom: no text, text that is not JSON, another format number, the right number
    // without the other fields, a frame length of zero, and a pref of a type that is refused.
    const char* cases[] = {"", "not json", "{\"recording\": 2}", "{\"recording\": 1}",
                           "{\"recording\": 1, \"frameSeconds\": 0, \"scene\": \"A\", \"host\": false, \"frames\": 1, \"prefs\": [], \"steps\": []}",
                           "{\"recording\": 1, \"frameSeconds\": 0.1, \"scene\": \"A\", \"host\": false, \"frames\": 1, \"prefs\": [[\"k\", \"bool\", true]], \"steps\": []}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto file = tempFile("bad.json");
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(app::loadRecording(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        std::filesystem::remove(file);
    }
}

} // namespace

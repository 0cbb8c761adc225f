// Whole runs of the bootcamp executable: a window session under a virtual X display leaves a PNG of
// its last frame, and without any display the game says so in one line and plays headless.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/window/window.h"
#include "tests/support/png_reader.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout
};

class WindowSessionTest : public ::testing::Test {
protected:
    WindowSessionTest()
        : dir_(fs::temp_directory_path() / ("bootcamp_window_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~WindowSessionTest() override { fs::remove_all(dir_); }

    // Runs `prefix bootcamp play ARGS` with a fresh saved state; stderr goes to a file beside stdout.
    RunResult play(const std::string& prefix, const std::string& args) {
        const fs::path out = dir_ / "stdout.txt";
        const std::string command = prefix + " '" BOOTCAMP_EXECUTABLE "' play --save-dir '" + dir_.string() + "' " + args + " > '" +
                                    out.string() + "' 2> '" + (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static bool haveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

    fs::path dir_;
};

TEST_F(WindowSessionTest, AWindowSessionLeavesAScreenshotOfItsLastFrame) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed, so no virtual display can be made; scripts/install-deps installs it (xvfb, xauth)";
    const fs::path shot = dir_ / "home.png";
    // The GL driver and D-Bus keep a few allocations until the process ends, which a leak check would
    // take for ours; the headless runs check the game's own code for leaks.
    const RunResult run = play("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" xvfb-run -a -s '-screen 0 1280x720x24'", "--scene Home --seconds 1 --frame-stats 0 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(app::GameWindow::kNoDisplayLine), std::string::npos) << "the virtual display is a display";
    EXPECT_NE(run.output.find(" frames from 0 s on: median "), std::string::npos) << "every frame is timed: " << run.output;

    std::string error;
    const auto image = engine::testing::readPng(shot, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    EXPECT_GT(engine::testing::distinctColours(*image, 2), 1) << "the frame is one flat colour: nothing was drawn over the clear";
}

// A phone draws on OpenGL ES 3.0 at its own size; Mesa gives the desktop the same context through EGL.
TEST_F(WindowSessionTest, EachOpenGlDrawsALevelAtThePhonesSize) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed, so no virtual display can be made; scripts/install-deps installs it (xvfb, xauth)";
    struct Case {
        const char* gl;
        bool es;
    };
    for (const Case& c : {Case{"desktop", false}, Case{"es", true}}) {
        SCOPED_TRACE(c.gl);
        const fs::path shot = dir_ / (std::string(c.gl) + ".png");
        const RunResult run = play("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" xvfb-run -a -s '-screen 0 2400x1080x24'",
                                   std::string("--gl ") + c.gl + " --size 2400x1080 --safe-area 90,0,0,0 --scene GamePlay --mission 1 --seconds 1.5 --screenshot '" +
                                       shot.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output << readFile(dir_ / "stderr.txt");
        EXPECT_EQ(run.output.find("drawing with OpenGL ES 3.") != std::string::npos, c.es) << run.output;
        std::string error;
        const auto image = engine::testing::readPng(shot, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 2400);
        EXPECT_EQ(image->height, 1080);
        EXPECT_GT(engine::testing::distinctColours(*image, 101), 100) << "the level is drawn: sky, ground, soldier and HUD";
    }
}

TEST_F(WindowSessionTest, WithoutADisplayOneLineSaysSoAndTheHeadlessDemoRuns) {
    // Forcing the X11 driver with no DISPLAY fails the same way on every machine.
    const RunResult run = play("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--scene Home --seconds 1");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, std::string(app::GameWindow::kNoDisplayLine) + "\n");
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << "the line says how to get a window";
}

TEST_F(WindowSessionTest, WithoutADisplayOrAnythingAskedTheDemoPlaysTrainingMissionOneToTheResultScreen) {
    const RunResult run = play("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind(std::string(app::GameWindow::kNoDisplayLine) + "\n", 0), 0u) << "the first line says there is no display";
    // In the order a player meets them.
    size_t at = 0;
    for (const char* line : {"scene: Home", "host: StartGame", "scene: Garage", "scene: Training_LevelSelection", "scene: GamePlay",
                             "soldier: run", "bot: waypoint 1/", "soldier: jump", "soldier: crouch", "soldier: sprint",
                             "host: GameOver", "scene: LevelEnd", "bot: outcome complete"}) {
        SCOPED_TRACE(line);
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << run.output;
    }
}

TEST_F(WindowSessionTest, AScreenshotWithoutAWindowIsABadArgument) {
    const fs::path shot = dir_ / "none.png";
    const struct {
        const char* prefix;
        const char* args;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--scene Home --seconds 1"},
        {"env", "--headless --scene Home --seconds 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult run = play(c.prefix, std::string(c.args) + " --screenshot '" + shot.string() + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(readFile(dir_ / "stderr.txt").find("xvfb-run"), std::string::npos) << "the line says how to get a display";
        EXPECT_FALSE(fs::exists(shot)) << "a run without a window takes no screenshot";
    }
}

} // namespace

#pragma once
// The options of `bootcamp play`, as the command line gives them.

#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "engine/ui/screen.h"

namespace app {

// The frame rates a headless run may ask for.
inline constexpr double kSlowestFps = 1.0;
inline constexpr double kFastestFps = 1000.0;

struct PlayOptions {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> hostLog;
    std::optional<std::string> host; // none | desktop | jvm; by default desktop in a window, none headless
    std::string javaClassPath;       // the host's Java classes for --host jvm
    std::optional<std::filesystem::path> analytics;
    std::optional<std::filesystem::path> log;
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot; // the last frame of a window run, as a PNG
    std::optional<double> frameStats;                // time the window's frames from this second of the run on
    double fps = 60.0;
    bool fpsGiven = false; // a window caps its frame rate at --fps instead of the settings' cap
    std::optional<std::filesystem::path> record; // the run's input, for `bootcamp replay`
    bool hash = false;                           // print a hash of the end state
    bool bot = false;                            // the bot plays the level once it is on
    bool overview = false;                       // the window shows the mission's course from above
    std::optional<int> mission;                  // with --scene: the mission of the scene's mode to play
    std::uint32_t seed = engine::Random::kDefaultSeed; // the run's random source
    std::filesystem::path assets;                // the asset folder
    bool glEs = false;                           // the window draws on OpenGL ES 3.0, as a phone does
    bool touch = false;                          // the bot plays with fingers only
    std::optional<glm::ivec2> size;              // the window, or the headless UI, in pixels
    engine::SafeArea safeArea;                   // the insets of a phone's notch and corners
};

} // namespace app

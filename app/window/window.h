#pragma once
// GameWindow: the window front end of `bootcamp play`: an SDL window with an OpenGL 3.3 context (or
// an OpenGL ES 3.0 one, as a phone has, over EGL), the GL renderer (engine/render/gl) and the SDL2_mixer sound. Its loop feeds the window's keys, mouse and
// fingers to Input, runs the engine in real time, draws and swaps. The headless loop, and the choice
// between the two, stay in commands.cpp.

#include <filesystem>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class AudioBackend;
}

namespace app {

class AppLifecycle;
class GameRuntime;
class ScriptRunner;
class Bot;
class Overview;

enum class GlApi { Desktop, Es };

struct WindowOptions {
    GlApi gl = GlApi::Desktop;
    glm::ivec2 size{1280, 720}; // in window pixels
};

class GameWindow {
public:
    // The line printed when the game cannot open a window and plays headless instead.
    static constexpr const char* kNoDisplayLine =
        "bootcamp: no display, so no window: playing headless instead (with nothing else asked, a demo: the bot plays "
        "training mission 1 from the splash to the result screen; for a window, start it on a desktop, or under a "
        "virtual display: xvfb-run -a bootcamp)";

    // Opens the window (resizable) and the audio device. Without a display, or without the OpenGL
    // context asked for, it prints one line saying so and returns nullptr: the caller runs headless.
    static std::unique_ptr<GameWindow> open(const std::filesystem::path& assets, const WindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The sound of the runtime that plays in this window; it must outlive that runtime's engine.
    engine::AudioBackend& audio();

    struct Session {
        GameRuntime& runtime;
        AppLifecycle& lifecycle;                   // told when the window goes away and comes back
        ScriptRunner* script = nullptr;            // run against real time, as headless runs do
        Bot* bot = nullptr;                        // plays the level once it is on
        Overview* overview = nullptr;              // shows the mission's course from above
        std::optional<double> seconds;             // stop after this much real time
        std::optional<std::filesystem::path> screenshot; // the last frame as a PNG file
        std::optional<double> frameStats;          // from this second on, time each frame and print a summary at the end
        std::optional<double> fpsCap;              // frames per second at most, over the settings' cap
    };
    // Plays until the window is closed, the game quits (Application::quitRequested), the script says
    // `quit` or the seconds are over. Returns 0, or 2 when the screenshot cannot be written.
    int run(const Session& session);

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace app

/*
 * Carries out the commands and returns their exit codes. A play run sets up its log file, script,
 * window, runtime and script runner in that order, then loads a scene and hands control to the
 * window's loop or the headless one. The order also fixes the teardown, which runs backwards, so
 * an object may refer to those declared before it. Failures on the way return early, before a
 * frame has run.
 */
#include "app/commands.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "app/window.h"
#include "engine/io/scene_commands.h"

namespace app {

namespace {

constexpr double kDemoSeconds = 10.0;

// Copies every log line to a file, for --log.
class LogFile {
public:
    // The subscriber holds `this`, so the object must stay where it was built. If the file does
    // not open there is no subscription, `id_` stays 0 and open() tells the caller.
    explicit LogFile(const std::filesystem::path& file) : out_(file, std::ios::out | std::ios::trunc) {
        if (!out_) return;
        id_ = engine::Log::subscribe([this](std::string_view text, std::string_view, engine::LogType type) {
            out_ << "[" << engine::logTypeName(type) << "] " << text << "\n";
            // Flushed per line, so the lines so far are in the file even if the process dies.
            out_.flush();
        });
    }
    ~LogFile() {
        // Runs before `out_` is destroyed, so the subscriber is gone before its stream.
        if (id_) engine::Log::unsubscribe(id_);
    }
    bool open() const { return out_.is_open(); }

private:
    std::ofstream out_;
    int id_ = 0;
};

// Fixed frame times, so that the same script gives the same run.
void runHeadless(GameRuntime& runtime, ScriptRunner* runner, const PlayOptions& options) {
    const double frame = 1.0 / options.fps;
    const double seconds = options.seconds ? *options.seconds : runner ? runner->endTime() : kDemoSeconds;
    // Rounded, because 1/fps is inexact and cutting off could lose a frame: 10 seconds at 60 fps
    // is 600 frames.
    const auto frames = static_cast<long long>(std::llround(seconds / frame));
    for (long long i = 0;; ++i) {
        // Multiplied out rather than summed, so rounding errors do not pile up over a long run.
        const double now = static_cast<double>(i) * frame;
        if (runner) runner->runDue(now);
        if ((runner && runner->quitRequested()) || runtime.application().quitRequested()) break;
        // Tested after the due steps have run, so a step at the very end still happens. A script
        // that is not done keeps the loop going past `frames`.
        if (i >= frames && (!runner || runner->done())) break;
        runtime.engine().runFrame(frame);
    }
}

} // namespace

int runPlay(const PlayOptions& options) {
    engine::LogCapture capture;
    std::optional<LogFile> logFile;
    if (options.log) {
        logFile.emplace(*options.log);
        if (!logFile->open()) {
            std::cerr << "bootcamp: cannot write the log file " << options.log->string() << "\n";
            return 2;
        }
    }

    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = loadScript(*options.script, error);
        if (!script) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    // Opened before the runtime, so that the sound it lends the runtime outlives the runtime's engine.
    std::unique_ptr<GameWindow> window;
    // When no window opens, `window` stays null and the run goes on headless.
    if (!options.headless) window = GameWindow::open(options.assets);
    if (!window && options.screenshot) std::cerr << "bootcamp: --screenshot needs a window; a headless run takes none\n";

    RuntimeOptions runtimeOptions{
        .assets = options.assets,
        .storeFile = options.saveDir ? *options.saveDir / "save.db" : engine::SavedState::defaultPath(),
        .hostLog = options.hostLog,
        .recordingHost = false,
        .analytics = options.analytics,
        .audioBackend = window ? &window->audio() : nullptr,
    };
    GameRuntime runtime(runtimeOptions);
    if (!runtime.ready()) {
        std::cerr << "bootcamp: " << runtime.error() << "\n";
        return 2;
    }
    engine::Engine& engine = runtime.engine();

    std::optional<ScriptRunner> runner;
    if (script) {
        // The runner refers to the runtime's parts and to `capture`, so it is declared after both
        // and destroyed before them.
        runner.emplace(std::move(*script), options.script->string(),
                       ScriptRunner::Context{engine, runtime.registry(), runtime.input(), runtime.store(), capture});
        std::string error;
        // Checked before a scene loads, so a faulty script ends the run before it begins.
        if (!runner->validate(error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    const bool started = options.scene ? engine.scenes().load(*options.scene) : engine.scenes().loadByIndex(0);
    if (!started) {
        std::cerr << "bootcamp: no scene to start with\n";
        return 2;
    }

    if (window) {
        const int code = window->run({.runtime = runtime, .script = runner ? &*runner : nullptr, .seconds = options.seconds, .screenshot = options.screenshot});
        if (code != 0) return code;
    } else {
        runHeadless(runtime, runner ? &*runner : nullptr, options);
    }

    if (runner && runner->failures() > 0) {
        std::cerr << "bootcamp: " << runner->failures() << " expectation(s) failed in " << options.script->string() << "\n";
        return 1;
    }
    return 0;
}

int runValidate(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files) {
    engine::io::TypeRegistry registry;
    registerAllTypes(registry);
    // The log stays off stderr just while the scenes are checked.
    engine::Log::setStderrEnabled(false);
    int code = engine::io::validateScenes({.types = registry, .assetsDir = assets}, files);
    engine::Log::setStderrEnabled(true);
    return code;
}

int runFormat(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files, bool check) {
    engine::io::TypeRegistry registry;
    registerAllTypes(registry);
    return engine::io::formatScenes({.types = registry, .assetsDir = assets}, files, check);
}

} // namespace app

/*
 * Runs the executable's commands and turns what happened into an exit code. Play settles its
 * options, output files and window first, then builds the GameRuntime, loads a scene and leaves
 * the frames to the window or to runHeadless. A headless run steps by a fixed frame time and can
 * record input events and script actions under their frame numbers. Replay sets up the store, host
 * kind and random seed from such a recording and feeds the steps back before the same frames. The
 * order of the locals matters: what a later one borrows has to outlive it.
 */
#include "app/cli/commands.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <random>

#include <fmt/format.h>

#include "app/bot/bot.h"
#include "app/cli/demo.h"
#include "app/window/lifecycle.h"
#include "app/cli/game_runtime.h"
#include "app/window/overview.h"
#include "app/cli/play_checks.h"
#include "app/script/recording.h"
#include "app/script/script_runner.h"
#include "app/cli/signals.h"
#include "app/window/window.h"
#include "engine/io/scene_commands.h"

namespace app {

namespace {

// Length of a headless run that has neither --seconds nor a script nor a bot, such as --scene
// alone. The demo brings a script and a bot, so this does not time it.
constexpr double kDemoSeconds = 10.0;
constexpr double kBotLongestSeconds = 900.0; // longer than any level's limit and its ending

// Copies every log line to a file, for --log.
class LogFile {
public:
    // Truncates the file, so each run starts a new log. When it cannot be opened nothing is
    // subscribed: id_ stays 0, the destructor has nothing to undo, and open() tells the caller.
    explicit LogFile(const std::filesystem::path& file) : out_(file, std::ios::out | std::ios::trunc) {
        if (!out_) return;
        id_ = engine::Log::subscribe([this](std::string_view text, std::string_view, engine::LogType type) {
            if (!out_.is_open()) return;
            out_ << "[" << engine::logTypeName(type) << "] " << text << "\n";
            // Flushed for each line, so that what was logged has left the process if it dies, and
            // a failed write shows at this line rather than when the buffer fills.
            out_.flush();
            // A full disk fails every later line too: one line on stderr says so, then the file is let go.
            if (!out_) {
                // Goes straight to stderr, since a log call here would come back into this same
                // callback.
                std::cerr << "bootcamp: cannot write the log file any more; later lines go to stderr only\n";
                out_.close();
            }
        });
    }
    ~LogFile() {
        if (id_) engine::Log::unsubscribe(id_);
    }
    bool open() const { return out_.is_open(); }

private:
    std::ofstream out_;
    int id_ = 0;
};

// A folder of its own under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        // Only picks a name, with 16 random hex digits after the prefix; creating the folder is
        // left to whoever writes into it.
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / fmt::format("{}-{:08x}{:08x}", prefix, random(), random());
    }
    ~TemporaryFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// With --hash: one line with the state hash for every whole second of game time that a frame passed, so
// that a replay that drifts shows the second where it left the recorded run.
class SecondHashes {
public:
    SecondHashes(GameRuntime& runtime, bool on) : runtime_(runtime), on_(on) {}
    void afterFrame() {
        if (!on_) return;
        const double now = runtime_.engine().time().time();
        // A frame that crosses several whole seconds prints one line for each, all with the same
        // hash: going from 0.9 to 3.1 prints 1, 2 and 3. While game time stands still nothing is
        // printed.
        for (; next_ <= now; ++next_)
            std::cout << fmt::format("state hash at {} s: {:016x}", next_, stateHash(runtime_.engine(), runtime_.store())) << "\n";
    }

private:
    GameRuntime& runtime_;
    bool on_;
    long long next_ = 1;
};

// The words of a script line after its time: what a recording keeps of it.
std::string commandOf(const std::string& line) {
    // Expects a line that starts with `at` and a time. In "at 2.6  click Canvas/PlayButton" the
    // time starts at 3, the gap after it at 6 and the command at 8, so "click Canvas/PlayButton"
    // is returned; a line that ends with its time gives "".
    size_t at = line.find("at");
    size_t time = line.find_first_not_of(" \t", at + 2);
    size_t rest = line.find_first_of(" \t", time);
    return rest == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", rest));
}

// Fixed frame times, so that the same script gives the same run.
// With the bot and no --seconds, the run lasts until the bot's level has ended (and the script is done);
// true when the bot gave up waiting for that.
bool runHeadless(GameRuntime& runtime, ScriptRunner* runner, Bot* bot, DemoNarrator* narrator, const PlayOptions& options,
                 Recording* recording) {
    const double frame = 1.0 / options.fps;
    SecondHashes hashes(runtime, options.hash);
    // --seconds wins over the script's own end. A bot without a script gets 0, so the end test
    // below then rests on bot->finished().
    const double seconds = options.seconds ? *options.seconds : runner ? runner->endTime() : bot ? 0.0 : kDemoSeconds;
    // Rounded, since dividing by an inexact frame time can land just under the whole number: 900 s
    // at 60 fps must be 54000 frames, not 53999.
    const auto longest = static_cast<long long>(std::llround(kBotLongestSeconds / frame));
    const auto frames = static_cast<long long>(std::llround(seconds / frame));
    long long i = 0;
    bool gaveUp = false;
    if (recording) {
        recording->frameSeconds = frame;
        // Both observers read `i` by reference, so each step is filed under the frame about to run
        // when it came in. They are taken off again before this function returns, because `i` dies
        // with it.
        runtime.input().setFeedObserver([&](const engine::InputEvent& e) { recording->steps.push_back({i, e}); });
        if (runner) runner->setActionObserver([&](const ScriptLine& l) { recording->steps.push_back({i, commandOf(l.text)}); });
    }
    for (;; ++i) {
        // Computed from the frame number and not summed up, so rounding errors do not pile up over
        // a long run.
        const double now = static_cast<double>(i) * frame;
        // The script runs before the end tests, so a line due at the very end still happens, and a
        // quit it asks for stops the run before another frame.
        if (runner) runner->runDue(now);
        if ((runner && runner->quitRequested()) || runtime.application().quitRequested() || quitSignalled()) break;
        // Frames 0 to frames-1 run: 10 s at 60 fps is 600 frames. A script that is not done
        // carries the run past `frames` even with --seconds, whereas an unfinished bot holds it up
        // only without --seconds.
        if (i >= frames && (!runner || runner->done()) && (!bot || bot->finished() || options.seconds)) break;
        // Tested after the normal end, so a bot that finishes just at the limit has not given up.
        if (bot && !options.seconds && i >= longest) {
            gaveUp = true;
            break;
        }
        if (bot) bot->beforeFrame();
        runtime.engine().runFrame(frame);
        hashes.afterFrame();
        if (narrator) narrator->afterFrame();
    }
    if (recording) {
        // `i` is now the number of frames run. The frame that was broken off is not counted,
        // though steps may carry its number.
        recording->frames = i;
        runtime.input().setFeedObserver({});
        if (runner) runner->setActionObserver({});
    }
    return gaveUp;
}

// The last line of a run whose bot gave up: a failed run.
std::string gaveUpLine(const Bot& bot, engine::Engine& engine) {
    if (!bot.playedAny())
        return fmt::format("bot: gave up after {} s: no mission with a route to play in \"{}\" (no shown objective set carries a "
                           "BotRoute); the run failed",
                           kBotLongestSeconds, engine.scenes().activeSceneName());
    return fmt::format("bot: gave up after {} s without the level ending; the run failed", kBotLongestSeconds);
}

WindowOptions windowOptionsOf(const PlayOptions& options) {
    WindowOptions window;
    window.gl = options.glEs ? GlApi::Es : GlApi::Desktop;
    if (options.size) window.size = *options.size;
    return window;
}

HostChoice hostChoice(const PlayOptions& options, bool inWindow) {
    // Unless told otherwise, a run in a window talks to the desktop host and a headless one to
    // none. A name other than the two below also ends as None.
    if (!options.host) return inWindow ? HostChoice::Desktop : HostChoice::None;
    if (*options.host == "desktop") return HostChoice::Desktop;
    if (*options.host == "jvm") return HostChoice::Jvm;
    return HostChoice::None;
}

void printHash(GameRuntime& runtime) {
    std::cout << fmt::format("state hash: {:016x}", stateHash(runtime.engine(), runtime.store())) << "\n";
}

} // namespace

int runPlay(const PlayOptions& options) {
    if (std::string error = checkPlayOptions(options); !error.empty()) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    const std::filesystem::path storeFile = options.saveDir ? *options.saveDir / "save.db" : engine::SavedState::defaultPath();
    if (std::string error = checkOutputPaths(options, storeFile); !error.empty()) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    // The headless loop polls for the signal between frames, so an interrupted run still leaves it
    // normally: the recording is written and the runtime's destructor flushes the store.
    quitOnSignals();
    // A script's `expect log` reads every line so far; a long session without one keeps none.
    std::optional<engine::LogCapture> capture;
    if (options.script) capture.emplace();
    std::optional<LogFile> logFile;
    if (options.log) {
        logFile.emplace(*options.log);
        if (!logFile->open()) {
            std::cerr << "bootcamp: cannot write the log file " << options.log->string() << "\n";
            return 2;
        }
    }

    // Opened before the runtime, so that the sound it lends the runtime outlives the runtime's engine.
    std::unique_ptr<GameWindow> window;
    // A null window is no error in itself: the run goes on headless unless an option checked below
    // needs a window.
    if (!options.headless && !options.record) window = GameWindow::open(options.assets, windowOptionsOf(options));
    if (!options.headless && options.record) std::cout << "bootcamp: a recorded run is headless, so that its replay gives the same run\n";
    if (!window && options.overview) {
        std::cerr << "bootcamp: --overview shows the course in a window, and there is no display; run on a desktop or under a "
                     "virtual display (xvfb-run -a bootcamp play --overview ...)\n";
        return 2;
    }
    if (!window && options.screenshot) {
        std::cerr << "bootcamp: --screenshot needs a window, and there is no display; run on a desktop, under a virtual "
                     "display (xvfb-run -a bootcamp play --screenshot FILE ...), or with SDL_VIDEODRIVER=offscreen\n";
        return 2;
    }
    if (!window && options.frameStats) {
        std::cerr << "bootcamp: --frame-stats times a window's frames, and there is no display; run on a desktop or under a virtual "
                     "display (xvfb-run -a bootcamp play --frame-stats SECONDS ...)\n";
        return 2;
    }
    // Nothing asked for and no window (no display, or --headless alone): the demo, on a save of its own,
    // rather than ten silent seconds of the splash screen.
    const bool demo = !window && !options.record && !options.script && !options.scene && !options.bot && !options.seconds;
    if (demo && options.headless)
        std::cout << "bootcamp: a headless run without --script, --scene, --bot or --seconds plays the demo\n";
    std::optional<TemporaryFolder> demoSave;
    // A save folder given in the options is used as it is and stays; only the demo's own folder is
    // removed. It is declared before the runtime, whose destructor still flushes the store kept in
    // it.
    if (demo && !options.saveDir) demoSave.emplace("bootcamp-demo");
    // The demo's steps go through a ScriptRunner too, and its context needs a capture to refer to.
    if (demo) capture.emplace();

    std::optional<Script> script;
    if (demo) script = demoScript();
    if (options.script) {
        std::string error;
        script = loadScript(*options.script, error);
        if (!script) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    const HostChoice host = hostChoice(options, window != nullptr);
    if (options.record && host == HostChoice::Jvm) {
        std::cerr << "bootcamp: a run with --host jvm cannot be recorded: Java answers from threads of its own, so no replay would give the same run\n";
        return 2;
    }
    // A demo takes the recording host, which replaces `host` whatever was chosen above. The script
    // is asked about sounds here because it is moved into its runner further down.
    RuntimeOptions runtimeOptions{
        .assets = options.assets,
        .storeFile = demoSave ? demoSave->path() / "save.db" : storeFile,
        .hostLog = options.hostLog,
        .recordingHost = demo,
        .host = host,
        .javaClassPath = options.javaClassPath,
        .analytics = options.analytics,
        .audioBackend = window ? &window->audio() : nullptr,
        .keepSoundHistory = options.record.has_value() || (script && script->readsSounds()),
        .seed = options.seed,
    };
    GameRuntime runtime(runtimeOptions);
    if (!runtime.ready()) {
        std::cerr << "bootcamp: " << runtime.error() << "\n";
        return 2;
    }
    engine::Engine& engine = runtime.engine();
    if (options.size) runtime.ui().setWindowSize(glm::vec2(*options.size));
    runtime.ui().setSafeArea(options.safeArea);
    AppLifecycle lifecycle(engine, runtime.audio(), runtime.store());

    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(std::move(*script), options.script ? options.script->string() : "demo",
                       ScriptRunner::Context{engine, runtime.registry(), runtime.input(), runtime.store(), *capture, &lifecycle});
        std::string error;
        // Checked before a scene loads, so a bad script ends with 2 and no frame played rather
        // than failing halfway.
        if (!runner->validate(error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    if (std::string error = checkSceneName(engine, options.scene); !error.empty()) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    if (std::string error = checkStartScene(engine, options); !error.empty()) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    if (std::string error = chooseMission(runtime.store(), options.scene, options.mission); !error.empty()) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    // Without --scene the run starts at the first entry of the build list. The recording below
    // names that same entry, so the two must change together.
    const bool started = options.scene ? engine.scenes().load(*options.scene) : engine.scenes().loadByIndex(0);
    if (!started) {
        std::cerr << "bootcamp: no scene to start with\n";
        return 2;
    }

    std::optional<Bot> bot;
    if (options.bot || demo) bot.emplace(engine, runtime.input(), runtime.store(), [](const std::string& line) { std::cout << line << std::endl; });
    if (bot) bot->setTouchOnly(options.touch);
    std::optional<Overview> overview;
    if (options.overview) overview.emplace(engine);
    bool botGaveUp = false;
    if (window) {
        // The fps value caps a window only when it was asked for; its default serves just as the
        // headless frame time.
        const int code = window->run({.runtime = runtime, .lifecycle = lifecycle, .script = runner ? &*runner : nullptr, .bot = bot ? &*bot : nullptr,
                                      .overview = overview ? &*overview : nullptr, .seconds = options.seconds, .screenshot = options.screenshot,
                                      .frameStats = options.frameStats,
                                      .fpsCap = options.fpsGiven ? std::optional<double>(options.fps) : std::nullopt});
        if (code != 0) return code;
    } else {
        std::optional<Recording> recording;
        if (options.record) {
            recording.emplace();
            recording->scene = options.scene ? *options.scene : engine.scenes().buildList().front();
            recording->recordingHost = runtime.recordingHost() != nullptr;
            // A recording host takes the place of the desktop one, so at most one of the two flags
            // is set; replay builds its host from them.
            recording->desktopHost = !recording->recordingHost && host == HostChoice::Desktop;
            recording->seed = options.seed;
            // Copied before the first frame, as the run itself may go on changing the store.
            recording->prefs = runtime.store().entries();
        }
        std::optional<DemoNarrator> narrator;
        if (demo) narrator.emplace(engine);
        botGaveUp = runHeadless(runtime, runner ? &*runner : nullptr, bot ? &*bot : nullptr, narrator ? &*narrator : nullptr, options,
                                recording ? &*recording : nullptr);
        if (demo) std::cout << "demo over: for a window, run bootcamp on a desktop or under xvfb-run -a bootcamp" << std::endl;
        std::string error;
        // Saved before the failure checks below, so a run that failed can still be replayed.
        if (recording && !saveRecording(*recording, *options.record, error)) {
            std::cerr << "bootcamp: " << error << "\n";
            return 2;
        }
    }
    if (options.hash) printHash(runtime);

    if (runner && runner->failures() > 0) {
        std::cerr << "bootcamp: " << runner->failures() << " line(s) failed in " << options.script->string() << "\n";
        return 1;
    }
    if (botGaveUp) {
        std::cout << gaveUpLine(*bot, engine) << std::endl;
        return 1;
    }
    return 0;
}

int runReplay(const std::filesystem::path& assets, const std::filesystem::path& file, bool hash) {
    quitOnSignals();
    std::string error;
    std::optional<Recording> recording = loadRecording(file, error);
    if (!recording) {
        std::cerr << "bootcamp: " << error << "\n";
        return 2;
    }
    // The replay starts from the recorded saved state, in a folder of its own: the player's is untouched.
    const TemporaryFolder folder("bootcamp-replay");
    const auto& dir = folder.path();
    {
        // In a block of its own, so that this store is flushed and gone before the runtime opens
        // the same file.
        engine::SavedState seed(dir / "save.db");
        for (const auto& p : recording->prefs)
            std::visit([&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) seed.setInt(p.key, v);
                else if constexpr (std::is_same_v<V, float>) seed.setFloat(p.key, v);
                else seed.setString(p.key, v);
            }, p.value);
        seed.flush();
    }

    engine::LogCapture capture;
    RuntimeOptions runtimeOptions;
    runtimeOptions.assets = assets;
    runtimeOptions.storeFile = dir / "save.db";
    runtimeOptions.recordingHost = recording->recordingHost;
    runtimeOptions.host = recording->desktopHost ? HostChoice::Desktop : HostChoice::None;
    runtimeOptions.seed = recording->seed;
    GameRuntime runtime(runtimeOptions);
    if (!runtime.ready()) {
        std::cerr << "bootcamp: " << runtime.error() << "\n";
        return 2;
    }
    engine::Engine& engine = runtime.engine();
    if (!engine.scenes().load(recording->scene)) {
        std::cerr << "bootcamp: the recording starts in \"" << recording->scene << "\", which the build list lacks\n";
        return 2;
    }
    AppLifecycle lifecycle(engine, runtime.audio(), runtime.store());
    const ScriptRunner::Context context{engine, runtime.registry(), runtime.input(), runtime.store(), capture, &lifecycle};
    size_t next = 0;
    int failures = 0;
    // Hands over every step up to and including `frame`, once, as `next` only moves on. Steps must
    // be in frame order: with steps at 0, 0 and 3, frame 0 feeds two, frames 1 and 2 none, and
    // frame 3 the last.
    auto feedUpTo = [&](long long frame) {
        for (; next < recording->steps.size() && recording->steps[next].frame <= frame; ++next) {
            const auto& what = recording->steps[next].what;
            if (const auto* event = std::get_if<engine::InputEvent>(&what)) {
                runtime.input().feed(*event);
                continue;
            }
            // The reader checked that every step parses.
            std::string why;
            // A recorded command has lost its time, so it gets time 0 and runDue(0.0) runs it at
            // once: "click A" is parsed as "at 0 click A".
            auto line = parseScript("at 0 " + std::get<std::string>(what), file.string(), why);
            ScriptRunner step(std::move(*line), file.string(), context);
            step.runDue(0.0);
            failures += step.failures();
        }
    };
    SecondHashes hashes(runtime, hash);
    long long i = 0;
    // An interrupt leaves `i` short of the recorded count, which keeps the closing steps from
    // being fed early.
    for (; i < recording->frames && !quitSignalled(); ++i) {
        feedUpTo(i);
        engine.runFrame(recording->frameSeconds);
        hashes.afterFrame();
    }
    // The recorded loop runs the script before it tests for the end, so a run of 600 frames, 0 to
    // 599, can hold steps numbered 600.
    if (i == recording->frames) feedUpTo(recording->frames); // what came after the last frame, before the run ended
    if (hash) printHash(runtime);
    if (failures > 0) {
        std::cerr << "bootcamp: " << failures << " step(s) of the recording failed to replay\n";
        return 1;
    }
    return 0;
}

int runValidate(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files) {
    engine::io::TypeRegistry registry;
    registerAllTypes(registry);
    // The switch belongs to the whole log and not to this call, so it is put back once validation
    // is through.
    engine::Log::setStderrEnabled(false);
    int code = engine::io::validateScenes({.types = registry, .assetsDir = assets}, files);
    engine::Log::setStderrEnabled(true);
    return code;
}

int runFormat(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& files, bool check) {
    // Formatting needs only the component types, registered before the call, and no runtime; the
    // formatter's result is the exit code.
    engine::io::TypeRegistry registry;
    registerAllTypes(registry);
    return engine::io::formatScenes({.types = registry, .assetsDir = assets}, files, check);
}

} // namespace app

// bootcamp: play in a window or headless, play a recording back, read and write the saved state,
// and check or rewrite scene files. Exit codes: 0 done, 1 an expect failed, 2 bad arguments or files.
// Built into libmain.so the same function is SDL_main, the entry SDL's Android activity calls.
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <SDL_main.h>

#include "app/cli/commands.h"
#include "app/cli/options.h"
#include "app/cli/prefs_command.h"
#include "app/cli/screen_options.h"
#include "engine/store/saved_state.h"

namespace {

std::filesystem::path defaultAssets() {
    // A variable that is set but empty counts as not set, so the built-in default applies.
    if (const char* env = std::getenv("BOOTCAMP_ASSETS"); env && *env) return env;
    return BOOTCAMP_DEFAULT_ASSETS;
}

// The options are bound to the fields of `o` and some callbacks capture it by reference, so `o`
// has to outlive the parse. A field whose option is not given keeps its default from options.h.
void addPlayOptions(CLI::App& cmd, app::PlayOptions& o) {
    cmd.add_flag("--headless", o.headless, "run without a window, with a fixed frame time");
    cmd.add_option("--script", o.script, "an input script to run")->check(CLI::ExistingFile);
    cmd.add_option("--save-dir", o.saveDir, "the folder of the saved state (save.db)");
    // The output options have no ExistingFile check, unlike --script: the run may have to create
    // those files.
    cmd.add_option("--host-log", o.hostLog, "install a recording host that writes each message as a line of FILE");
    cmd.add_option("--host", o.host, "the host: none, desktop (test adverts; the window's default) or jvm (a Java VM)")
        ->check(CLI::IsMember({"none", "desktop", "jvm"}));
    cmd.add_option("--class-path", o.javaClassPath, "the Java class path of the host's classes, for --host jvm");
    cmd.add_option("--analytics", o.analytics, "write each analytics event as a JSON line of FILE");
    cmd.add_option("--log", o.log, "also write every log line to FILE");
    cmd.add_option("--assets", o.assets, "the asset folder (build.json, catalogue.json, scenes/)")->check(CLI::ExistingDirectory);
    cmd.add_option("--scene", o.scene, "start with this scene instead of build index 0");
    cmd.add_option("--seconds", o.seconds, "stop after this many seconds of real time (at most 86400, a day)")->check(CLI::PositiveNumber);
    cmd.add_option("--screenshot", o.screenshot, "save the last frame of a window run as a PNG file (needs a display: xvfb-run -a without one)");
    cmd.add_option("--frame-stats", o.frameStats,
                   "time the window's frames from SECONDS into the run on, and print their median and slowest at the end (a window run)")
        ->check(CLI::NonNegativeNumber);
    cmd.add_option("--record", o.record, "record the run's input to FILE, for bootcamp replay");
    cmd.add_flag("--bot", o.bot, "the bot plays the loaded mission through the on-screen controls (never Skip)");
    // The lower bound matters beyond the message: checkStartScene uses the mission minus 1 as an
    // index. Whether the scene holds that many missions is for that check to say.
    cmd.add_option("--mission", o.mission, "with --scene: the mission of that level scene to play (1 to 10)")->check(CLI::Range(1, 10));
    cmd.add_flag("--overview", o.overview, "show the loaded mission's course from above, without the interface (a window run)");
    cmd.add_flag("--hash", o.hash, "print a hash of the state the run ends in");
    // An empty word would read as 0, a seed nobody asked for.
    cmd.add_option("--seed", o.seed, "seed of the run's random source (a fixed default), so runs repeat")
        ->check(CLI::Validator([](std::string& word) { return word.empty() ? std::string("a seed is a number from 0 to 4294967295, not an empty word") : std::string(); },
                               "SEED"));
    cmd.add_option("--fps", o.fps, "frames per second: a headless run's fixed frame, a window's cap (default 60)")
        ->check(CLI::Range(app::kSlowestFps, app::kFastestFps))
        ->each([&o](const std::string&) { o.fpsGiven = true; });
    // Comparing with "es" alone is enough, as the check below has already refused words other than
    // the two.
    cmd.add_option_function<std::string>("--gl", [&o](const std::string& api) { o.glEs = api == "es"; },
                                         "the window's OpenGL: desktop (3.3 core, the default) or es (ES 3.0, as on a phone)")
        ->check(CLI::IsMember({"desktop", "es"}));
    cmd.add_flag("--touch", o.touch, "with --bot: play with fingers only, on the on-screen controls");
    // The text is parsed twice, first by the validator to refuse a bad one with a message, then
    // here to store the size.
    cmd.add_option_function<std::string>("--size", [&o](const std::string& text) { o.size = app::parseScreenSize(text); },
                                         "the window (or the headless screen) in pixels, WxH: 2400x1080 a phone, 2048x1536 a tablet")
        ->check(CLI::Validator([](std::string& text) { return app::parseScreenSize(text) ? "" : "a size is WxH, each side from 64 to 8192 pixels"; }, "WxH"));
    // The result is dereferenced without a test because CLI11 runs the validator before this
    // callback, so text that does not parse never gets here. Taking the check away would make this
    // undefined behaviour.
    cmd.add_option_function<std::string>("--safe-area", [&o](const std::string& text) { o.safeArea = *app::parseSafeArea(text); },
                                         "insets of the screen's edges that the UI keeps clear of, as a phone's notch: L,T,R,B in pixels")
        ->check(CLI::Validator([](std::string& text) { return app::parseSafeArea(text) ? "" : "a safe area is L,T,R,B, four whole pixel counts"; }, "L,T,R,B"));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Bootcamp: a game about military training.\nWithout a command it plays in a window."};
    // No command is allowed and falls through to play at the end of main; two commands in one call
    // are refused.
    cli.require_subcommand(0, 1);

    app::PlayOptions play;
    // Set before the parse, so that --assets can replace it. The commands share this one field for
    // their asset folder, which cannot clash because at most one of them runs.
    play.assets = defaultAssets();
    CLI::App* playCmd = cli.add_subcommand("play", "play the game (in a window, or headless)");
    // The options belong to `play` itself, so a flag such as --headless has to follow the word
    // play; a bare call takes no play options.
    addPlayOptions(*playCmd, play);

    std::filesystem::path recording;
    bool replayHash = false;
    // A replay runs headless with the recorded frame time, as the recorded run did: that is what makes
    // it end in the same state.
    CLI::App* replayCmd = cli.add_subcommand("replay", "play a recording back (headless) and end where the recorded run ended");
    replayCmd->add_option("FILE", recording, "a recording made with play --record")->required()->check(CLI::ExistingFile);
    replayCmd->add_flag("--hash", replayHash, "print a hash of the state the replay ends in");
    replayCmd->add_option("--assets", play.assets, "the asset folder")->check(CLI::ExistingDirectory);

    // Optional, to tell a folder that was not given, which means the default store, from one given
    // as an empty word, which is refused below.
    std::optional<std::filesystem::path> prefsDir;
    std::vector<std::string> prefsWords;
    CLI::App* prefsCmd = cli.add_subcommand("prefs", "read and write the saved state: list | get KEY | set KEY int|float|string VALUE");
    prefsCmd->add_option("--save-dir", prefsDir, "the folder of the saved state (save.db)");
    // The parser only asks for at least one word here. Verb, count and value are judged by
    // runPrefs, which prints its own usage line.
    prefsCmd->add_option("WORDS", prefsWords, "list | get KEY | set KEY TYPE VALUE")->required();

    std::vector<std::filesystem::path> validateFiles;
    CLI::App* validateCmd = cli.add_subcommand("validate", "check scene files (default: all of assets/scenes)");
    validateCmd->add_option("FILE", validateFiles, "scene files");
    validateCmd->add_option("--assets", play.assets, "the asset folder")->check(CLI::ExistingDirectory);

    bool check = false;
    std::vector<std::filesystem::path> formatFiles;
    CLI::App* formatCmd = cli.add_subcommand("format", "rewrite scene files in their canonical form");
    formatCmd->add_flag("--check", check, "change nothing; fail on any file not in canonical form");
    formatCmd->add_option("FILE", formatFiles, "scene files (default: all of assets/scenes)");
    formatCmd->add_option("--assets", play.assets, "the asset folder")->check(CLI::ExistingDirectory);

    // Nothing runs until the whole command line has been read, so a mistake in a late option has
    // no side effects.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as an exception as well: exit() prints the text and returns 0
        // for it. CLI11 has its own numbers for real errors, and they are all turned into 2 to fit
        // this program's exit codes.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }

    // A command object converts to true when it was the one on the command line.
    if (*prefsCmd) {
        if (prefsDir && prefsDir->empty()) {
            std::cerr << "bootcamp: --save-dir needs a folder; an empty one would write save.db where the game was started\n";
            return 2;
        }
        // The same rule as in runPlay, and the two have to agree: with `--save-dir d` both use
        // d/save.db, so prefs reads what a run with that folder saved.
        auto file = prefsDir ? *prefsDir / "save.db" : engine::SavedState::defaultPath();
        return app::runPrefs(file, prefsWords, std::cout, std::cerr);
    }
    // Only the asset folder, the recording and the hash flag are handed on; the other fields of
    // `play` do not reach a replay.
    if (*replayCmd) return app::runReplay(play.assets, recording, replayHash);
    if (*validateCmd) return app::runValidate(play.assets, validateFiles);
    if (*formatCmd) return app::runFormat(play.assets, formatFiles, check);
    // Reached with the play command and with no command at all; in the second case `play` still
    // holds its defaults.
    return app::runPlay(play);
}

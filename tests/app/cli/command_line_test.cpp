// The executable as a user meets it: every bad argument or input file is one line and exit 2 before the
// run starts, a replay that fails exits 1, write failures mid-run say so once, and a signal ends a run
// cleanly, keeping its progress.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind. An exitCode of -1 means the shell itself did not exit
// normally. A crash of the program inside it normally arrives as a shell status above 128 instead
// (139 for signal 11), so neither can pass for the 0, 1 or 2 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string err;
    std::string out;
};

class CommandLine : public ::testing::Test {
protected:
    // The process id and test name give each test its own folder, so tests run in parallel
    // processes do not share files. Process ids are reused, so a folder left by a killed run is
    // cleared before the new one is made.
    CommandLine()
        : dir_(fs::temp_directory_path() / ("bootcamp_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~CommandLine() override { fs::remove_all(dir_); }

    // Runs `bootcamp ARGS` (a shell word list) in the work folder, with a fresh saved state there.
    Outcome bootcamp(const std::string& args) {
        // Absolute paths, because the command changes folder before the shell opens them. Each
        // call overwrites both files, so they hold the latest run only.
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        // The executable and the folders are quoted, but args is not: the shell has to split it
        // into words, and '' in it reaches the program as an empty argument. BOOTCAMP_EXECUTABLE
        // must be a string literal, as it is joined to its neighbours at compile time.
        const std::string command = "cd '" + dir_.string() + "' && '" BOOTCAMP_EXECUTABLE "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        // The order follows Outcome's fields, err before out. Both are strings, so swapping them
        // would still compile.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(err), read(out)};
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before a run can read it. The stream does not create folders, so any folder in name
    // must exist already.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // A file that cannot be opened reads as an empty string, so a lost output shows up as a failed
    // search for the expected text.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts occurrences by moving on one character after each hit, so overlapping ones count too:
    // "aa" is found twice in "aaa". The tests use it to prove a message came exactly once, which a
    // plain find cannot.
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir_;
};

TEST_F(CommandLine, BadArgumentsAndFilesExitWithTwoBeforeTheRun) {
    write("misspelled_scene.script", "at 0 scene Hom\n");
    write("bad_key.script", "at 0 key down Jump\n");
    // 1e300 is a finite number, so a check for nan and infinity alone would let it through; the
    // limit on a run's length has to refuse it.
    write("endless.script", "at 1e300 quit\n");
    // 1e-40 is below the smallest normal float, about 1.2e-38, but can still be held as a
    // subnormal one. The script sets it and expects it back, so exit 0 shows that it was accepted
    // and compared equal.
    write("tiny.script", "at 0 set pref x float 1e-40\nat 0 expect pref x float 1e-40\nat 0.1 quit\n");
    write("bad_key.rec", R"({"recording": 1, "frameSeconds": 0.1, "scene": "Home", "host": false, "frames": 2, "prefs": [],
        "steps": [{"frame": 0, "input": {"type": 0, "key": 100000000, "pointer": 0, "x": 0, "y": 0, "axis": 0, "value": 0}}]})");
    // 9e18 still fits a signed 64-bit integer, which ends near 9.22e18, so a check for overflow
    // alone would not refuse this frame count.
    write("endless.rec", R"({"recording": 1, "frameSeconds": 0.1, "scene": "Home", "host": false, "frames": 9e18, "prefs": [], "steps": []})");
    struct Case {
        const char* args;
        // A fragment to find anywhere in stderr, so the rest of the message can change without
        // breaking the case.
        const char* says;
    };
    // The folder no/such/folder is not created in the work folder, so opening an output file there
    // fails at the start. 90000 seconds is just over a day's 86400, while 1e300 is far beyond it.
    const Case cases[] = {
        {"play --headless --fps nan", "--fps nan"},
        {"play --headless --fps inf", "--fps"},
        {"play --headless --fps -inf", "--fps"},
        {"play --headless --seconds nan", "--seconds nan"},
        {"play --headless --seconds inf", "--seconds"},
        {"play --headless --seconds 1e300", "--seconds"},
        {"play --headless --seconds 90000", "a day"},
        {"play --headless --save-dir ''", "--save-dir needs a folder"},
        {"play --headless --host-log no/such/folder/host.log", "cannot write the host log"},
        {"play --headless --analytics no/such/folder/events.json", "cannot write the analytics file"},
        {"play --headless --log no/such/folder/run.log", "cannot write the log file"},
        {"play --headless --host-log ''", "--host-log needs a file name"},
        {"play --headless --scene Hom", "no scene \"Hom\" in the build list (the scenes: Splash, Home,"},
        {"play --headless --script misspelled_scene.script", "no scene \"Hom\" in the build list (the scenes: Splash, Home,"},
        {"play --headless --script bad_key.script", "unknown key \"Jump\" (the keys: Escape,"},
        {"play --headless --script endless.script", "past the longest run"},
        {"play --headless --screenshot shot.png", "xvfb-run"},
        {"replay bad_key.rec", "steps[0].input.key: 100000000 is not a key"},
        {"replay endless.rec", "frames: expected a whole number"},
        {"prefs --save-dir '' list", "--save-dir needs a folder"},
        {"prefs set '' int 1", "a pref key cannot be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string args = c.args;
        // Plays without a folder of their own get one, which keeps their store out of the work
        // folder itself. The case with --save-dir '' already contains the option and is left as it
        // is, so that its empty name is what gets tested. "replay" does not begin with "play", so
        // it gets no folder either.
        const bool needsStore = args.starts_with("play") && args.find("--save-dir") == std::string::npos;
        const Outcome run = bootcamp(args + (needsStore ? " --save-dir save" : ""));
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // This catches the runs above that were given no save folder or an empty one; the others were
    // pointed at save.
    EXPECT_FALSE(fs::exists(dir_ / "save.db")) << "no bad argument writes a store where the game was started";
    const Outcome tiny = bootcamp("play --headless --save-dir save --script tiny.script");
    EXPECT_EQ(tiny.exitCode, 0) << "a float below the normal range is a float: " << tiny.err;
}

// Asked for nothing but --headless, the run says so and plays the demo to the result screen, on a save
// of its own, instead of ending silently.
TEST_F(CommandLine, HeadlessAloneSaysSoAndPlaysTheDemo) {
    const Outcome run = bootcamp("play --headless");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("plays the demo"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene: LevelEnd"), std::string::npos) << run.out;
    // The run was given no --save-dir, so a demo that used the ordinary store would leave it here.
    EXPECT_FALSE(fs::exists(dir_ / "save.db"));
}

// Inputs that once crashed a run or cost the saved game: text that is not UTF-8 in each writer, JSON
// nested 50,000 deep in each reader, output files onto the saved state's own files, settings values
// out of every range. Each ends with its exit code and a line that says why, never a crash.
TEST_F(CommandLine, HostileInputsEndWithTheirExitCodeAndNeverACrash) {
    // The brackets are never closed. A reader has to stop at its depth limit on the way down,
    // before it could find that the ends are missing.
    const std::string deep(50000, '[');
    // The bytes ff and fe occur in no UTF-8 text. The expectation fails on purpose, so that its
    // message has to print them; each comes out as the replacement character, bytes ef bf bd,
    // which the first case looks for twice.
    write("not_utf8_expect.script", "at 0 scene GamePlay\nat 0.5 expect field GameController GameController.ClickSound \xff\xfe\nat 0.6 quit\n");
    // The second pref is broken in another way: c3 opens a two-byte character, but the bracket
    // after it cannot be its second byte.
    write("not_utf8_record.script", "at 0 set pref Name string \xff\xfe\nat 0.1 set pref Other string \"\xc3(\"\nat 0.2 quit\n");
    write("deep_expect.script", "at 0 quit\nat 0 expect field Player T.f " + deep + "\n");
    write("deep.rec", R"({"recording": 1, "frameSeconds": 0.1, "scene": "Home", "host": false, "frames": 2, "prefs": )" + deep);
    fs::create_directories(dir_ / "deep" / "prefab_assets" / "scenes");
    fs::create_directories(dir_ / "deep" / "prefab_assets" / "prefabs");
    // The deep value sits in a prefab that the scene only refers to, so validating the assets
    // folder must read the prefab to find it.
    write("deep/prefab_assets/prefabs/Deep.json", R"({"objects": [{"name": "Deep", "components": [{"type": "Text", "fields": {"text": )" + deep + "}}]}]}");
    write("deep/prefab_assets/scenes/Deep.json", R"({"objects": [{"name": "D", "prefab": "Deep"}]})");
    write("deep/prefab_assets/build.json", R"({"scenes": ["Deep"]})");
    write("deep/prefab_assets/catalogue.json", "{}");
    // 300 levels are enough to pass the limit of 256. In the path the case expects, each 0 is the
    // first element of one more nested array.
    write("deep/scene.json", R"({"objects": [{"name": "D", "components": [{"type": "Text", "fields": {"text": )" + std::string(300, '[') + "}}]}]}");
    fs::create_directories(dir_ / "deep_settings");
    write("deep_settings/settings.json", "{\"frameCap\": " + deep);
    fs::create_directories(dir_ / "wild_settings");
    // Two kinds of bad value: a number out of range is moved to the nearest end (1e30 becomes
    // 240), while a value of the wrong type or an unknown word keeps the default. Neither stops
    // the run, so these cases expect exit 0.
    write("wild_settings/settings.json", R"({"frameCap": 1e30, "masterVolume": "loud", "shadows": "ultra", "resolutionScale": 4294967356})");
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    // The order matters: the second case records utf8.rec and the third replays it. An empty says
    // matches any stderr, so those two check the exit code alone. The columns follow from the
    // depth limit: deep.rec has 92 characters before its brackets and the outer object is level 1,
    // so the 256th bracket, at column 92 + 256 = 348, is level 257, the first one too deep. In the
    // settings file it is 13 + 256 = 269.
    const Case cases[] = {
        {"play --headless --save-dir save --script not_utf8_expect.script", 1, "expected GameController.ClickSound = \"\xef\xbf\xbd\xef\xbf\xbd\""},
        {"play --headless --save-dir save --script not_utf8_record.script --record utf8.rec", 0, ""},
        {"replay utf8.rec", 0, ""},
        {"play --headless --save-dir save --script deep_expect.script", 2, "deep_expect.script:2: the value is nested deeper than 256 levels"},
        {"replay deep.rec", 2, "deep.rec: line 1, column 348: nested deeper than 256 levels"},
        {"validate deep/scene.json", 1, "/fields/text/0/0/0"},
        {"validate --assets deep/prefab_assets", 1, "Deep.json: /objects/0/components/0/fields/text/0"},
        {"play --headless --save-dir deep_settings --seconds 0.1", 0, "settings.json: line 1, column 269: nested deeper than 256 levels"},
        {"play --headless --save-dir wild_settings --seconds 0.1", 0, "\"frameCap\" is 1e+30, outside 15 to 240; it is 240"},
        {"play --headless --save-dir wild_settings --seconds 0.1", 0, "\"masterVolume\" is \"loud\", not a number from 0 to 1; it keeps its default"},
        {"play --headless --save-dir wild_settings --seconds 0.1", 0, "\"shadows\" is \"ultra\", not \"off\", \"low\" or \"high\"; it keeps its default"},
        {"play --headless --save-dir wild_settings --seconds 0.1", 0, "\"resolutionScale\" is 4294967356, outside 0.5 to 1; it is 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = bootcamp(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::exists(dir_ / "utf8.rec")) << "a run with text that is not UTF-8 keeps its recording";
}

// An output file that is the saved state (or its journal, the settings or a ghost), named or reached
// through a link, is refused before anything is opened: the saved keys are still there afterwards.
TEST_F(CommandLine, OutputFilesOntoTheSavedStateAreRefusedBeforeTheRun) {
    // This run also creates the save folder and its store, so both links below point at something
    // real.
    ASSERT_EQ(bootcamp("prefs --save-dir save set Kept int 7").exitCode, 0);
    fs::create_symlink(dir_ / "save" / "save.db", dir_ / "link.log");
    fs::create_symlink(dir_ / "save", dir_ / "saves");
    // The same files are reached by plain name, by a link to the file, by a link to its folder and
    // by a detour through "..", so comparing the path as typed would miss some. Several targets,
    // settings.json among them, do not exist yet, so the refusal cannot depend on finding a file
    // there.
    const char* cases[] = {
        "--log save/save.db",           "--analytics link.log",        "--host-log save/save.db-wal", "--record save/save.db-shm",
        "--log saves/settings.json",    "--analytics ./save/../save/save.db", "--host-log saves/save.db-journal",
    };
    for (const char* output : cases) {
        SCOPED_TRACE(output);
        const Outcome run = bootcamp(std::string("play --headless --save-dir save --seconds 0.1 ") + output);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("is the saved state's own file"), std::string::npos) << run.err;
    }
    // The exact text checks type, value and newline together. A store emptied or overwritten by
    // one of the refused runs would not give it.
    EXPECT_EQ(bootcamp("prefs --save-dir save get Kept").out, "int 7\n");
    EXPECT_FALSE(fs::exists(dir_ / "save" / "settings.json")) << "nothing was written there either";

    // The ghosts of best runs beside it, and a ghost being written.
    for (const char* output : {"--log save/ghost-training-3.ghost", "--record saves/ghost-driving-10.ghost",
                               "--host-log save/ghost-training-1.ghost.tmp-42"}) {
        SCOPED_TRACE(output);
        const Outcome run = bootcamp(std::string("play --headless --save-dir save --seconds 0.1 ") + output);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("is a ghost of a best run"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "save" / "ghost-training-3.ghost"));
}

// A settings file that is a pipe would block the start (and swallow the first SIGTERM): it is
// reported and left alone.
TEST_F(CommandLine, ASettingsFileThatIsAPipeIsIgnored) {
    fs::create_directories(dir_ / "save");
    // Nothing opens the other end of the pipe, so a program that opened it for reading in the
    // usual way would wait forever, and this test with it.
    ASSERT_EQ(::mkfifo((dir_ / "save" / "settings.json").c_str(), 0600), 0);
    const Outcome run = bootcamp("play --headless --save-dir save --seconds 0.1");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("settings.json: the settings file is not a regular file"), std::string::npos) << run.err;
}

// What a run that cannot do what was asked ends with: 2 before the run for options that cannot work,
// 1 for a run that failed.
TEST_F(CommandLine, RunsThatCannotDoWhatWasAskedExitWithTheirCode) {
    fs::create_directories(dir_ / "assets" / "scenes");
    // All three scenes are in the build list, so Broken and Strange pass the check of the scene's
    // name and fail only when they are loaded.
    write("assets/build.json", R"({"scenes": ["Home", "Broken", "Strange"]})");
    write("assets/catalogue.json", "{}");
    write("assets/scenes/Home.json", R"({"objects": [{"name": "Home"}]})");
    write("assets/scenes/Broken.json", R"({"objects": [{"name": "Placed", "prefab": "Missing"}]})");
    write("assets/scenes/Strange.json", R"({"objects": [{"name": "Odd", "components": [{"type": "NoSuchType"}]}]})");
    write("strange.script", "at 0 scene Home\nat 0.5 scene Strange\nat 1 quit\n");
    struct Case {
        const char* args;
        int exitCode;
        const char* says; // on stderr
        // Compared with the start of the last line. Left empty, it matches whatever the run
        // printed.
        const char* lastLine = ""; // of stdout
    };
    // The same kind of fault ends differently by when it is met: Broken is the opening scene, so
    // the run does not start (2), while Strange is loaded half a second into a run that has begun
    // (1). The bot that gives up reports on stdout, so its says is empty and its lastLine is set.
    // Recording makes a run headless by itself, which is why --frame-stats is refused with
    // --record too.
    const Case cases[] = {
        {"--headless --assets assets --scene Broken", 2, "the scene \"Broken\" cannot load (its errors are above), so the run does not start"},
        {"--headless --assets assets --script strange.script", 1, "strange.script:2: the scene \"Strange\" did not load"},
        {"--headless --bot --scene Home", 1, "", "bot: gave up after 900 s: no mission with a route to play in \"Home\""},
        {"--headless --bot --scene TowerScene --mission 5", 2, "--mission 5: the scene \"TowerScene\" holds 2 objective sets (missions 1 to 2)"},
        {"--headless --overview --scene GamePlay", 2, "--overview shows the course in a window, and --headless asks for none"},
        {"--overview --scene GamePlay --record run.rec", 2, "a recorded run is headless"},
        {"--overview --mission 1", 2, "--overview needs --scene"},
        {"--headless --seed ''", 2, "a seed is a number from 0 to 4294967295"},
        {"--screenshot shot.png --record run.rec", 2, "a recorded run is headless (so that its replay gives the same run)"},
        {"--headless --frame-stats 1", 2, "--frame-stats times a window's frames, and the run is headless"},
        {"--frame-stats 1 --record run.rec", 2, "--frame-stats times a window's frames, and the run is headless"},
        {"--headless --analytics no/such/folder/events.json", 2, "cannot write the analytics file no/such/folder/events.json; the run does not start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = bootcamp(std::string("play ") + c.args + " --save-dir save");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // The final newline is cut off, or the search for the last line would find only the empty
        // text after it. The test for empty output keeps size() - 1 from wrapping around.
        const std::string out = run.out.substr(0, run.out.empty() ? 0 : run.out.size() - 1);
        // With a single line, rfind gives npos, and npos + 1 wraps to 0, so the whole text is the
        // last line. A position of 0 means the line begins with the expected text.
        EXPECT_EQ(out.substr(out.rfind('\n') + 1).find(c.lastLine), 0u) << run.out;
    }
}

TEST_F(CommandLine, AReplayWhoseStepFailsIsAFailedRun) {
    // The recording itself is well formed, so it passes the checks that end with 2. Its step fails
    // only when frame 1 is played, which makes it a failed run.
    write("failing.rec", R"({"recording": 1, "frameSeconds": 0.1, "scene": "Home", "host": false, "frames": 2, "prefs": [],
        "steps": [{"frame": 1, "script": "call type:NoSuchType PauseBtn"}]})");
    const Outcome run = bootcamp("replay failing.rec");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no registered type \"NoSuchType\""), std::string::npos) << run.err;
}

TEST_F(CommandLine, APrefsSetThatSavesNothingExitsWithOne) {
    // /dev/null is not a folder, so no store can be created under it, not even by root, whom a
    // folder without write permission would not stop.
    const Outcome run = bootcamp("prefs --save-dir /dev/null set k int 1");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("nothing was saved"), std::string::npos) << run.err;
}

TEST_F(CommandLine, APlayWhoseProgressCannotBeSavedSaysSoOnceAtTheEnd) {
    // Two changes to the same pref give two occasions to complain, so a count of one shows that
    // the failure is not reported per write.
    write("save.script", "at 0 set pref Visits int 1\nat 0.1 set pref Visits int 2\nat 0.2 quit\n");
    const Outcome run = bootcamp("play --headless --save-dir /dev/null --script save.script");
    // Unlike prefs set, whose whole job is to save, a play that cannot save still counts as a
    // success.
    EXPECT_EQ(run.exitCode, 0) << "the run goes on from memory: " << run.err;
    EXPECT_EQ(count(run.err, "was not saved"), 1u) << run.err;
}

// A full disk fails every write; each file says so once, however many lines the run writes.
TEST_F(CommandLine, WritesThatFailMidRunSaySoOnce) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    write("chatty.script", "at 0 scene Home\nat 0.5 scene Garage\nat 1 scene Home\nat 1.5 scene Garage\nat 2 quit\n");
    // /dev/full opens normally and fails only when written to. The check that refuses an
    // unwritable file before the run therefore passes, and the failure comes in the middle of it.
    const Outcome run = bootcamp("play --headless --save-dir save --script chatty.script --log /dev/full --analytics /dev/full --host-log /dev/full");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(count(run.err, "cannot write the log file any more"), 1u) << run.err;
}

// The result screen adds its reward without flushing it; a run ended by a signal must still keep it, as
// a closed window does.
TEST_F(CommandLine, SigtermAndSigintEndAHeadlessRunCleanlyAndKeepItsProgress) {
    // The late quit keeps the run alive until the signal arrives. A quit reached first would also
    // exit with 0, and the test would prove nothing about signals.
    write("reward.script", "at 0 set pref total_cash float 500\nat 0 set pref LevelEnd string complete\nat 0 scene LevelEnd\nat 80000 quit\n");
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // The second signal starts without the first one's store, so the balance the wait below
        // looks for can only come from the new run.
        fs::remove_all(dir_ / "save");
        // The run goes to the background so that the shell can signal it, and the closing wait
        // makes the run's exit status the status of the whole command. The polling gives up after
        // 300 tries and sends the signal anyway. A shell without job control starts background
        // commands with SIGINT ignored, so the INT round passes only if the program sets its own
        // handler in spite of that.
        const std::string command = "cd '" + dir_.string() + "' && { '" BOOTCAMP_EXECUTABLE "' play --headless --script reward.script --save-dir save " +
                                    "> /dev/null 2>&1 & pid=$!; " +
                                    // A loaded machine can take seconds to start the run: wait until its script has written
                                    // the opening balance, then give the result screen a second to pay the reward.
                                    "for i in $(seq 300); do '" BOOTCAMP_EXECUTABLE "' prefs --save-dir save get total_cash 2>/dev/null | grep -q 500 && break; sleep 0.1; done; " +
                                    "sleep 1; kill -" + signal + " $pid; wait $pid; }";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // A run killed by the signal would show here as 128 plus its number: 143 for TERM, 130 for
        // INT.
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the run quits as a window close does, not killed by the signal";
        // A new process reads the balance, so it sees only what the ended run had put in the
        // store: the opening 500 plus a reward of 100. A lost reward would leave 500.
        const Outcome cash = bootcamp("prefs --save-dir save get total_cash");
        EXPECT_EQ(cash.exitCode, 0) << cash.err;
        EXPECT_EQ(cash.out, "float 600\n") << "the result screen's reward was flushed on the way out";
    }
}

} // namespace

// Input scripts: every verb parses, and every kind of mistake names its line before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/script/script.h"
#include "app/script/script_verbs.h"

using namespace app;

namespace {

TEST(ScriptParse, EveryVerbOfAScript) {
    // A raw string, so the parser sees the backslashes as written. Comment lines and blank lines
    // give no command, but they still count as lines of the file.
    const char* source = R"(# a comment line
at 0.0  set pref ModeValue string TrainingMode
at 0.0  scene GamePlay                       # load a scene

at 1.0  click PlayButton
at 1.0  click handler:myBtnUpFunctions(3)
at 2.0  pointer down Race
at 2.0  pointer up Race
at 2.0  key down Escape
at 2.0  key up Escape
at 2.0  axis Vertical -0.5
at 2.5  call type:GameController PauseBtn
at 2.5  call type:GameController AdsOpenHelp true
at 3.0  host GetAndroidMsg RewardVideo
at 3.0  host CustomReward coinm5
at 9.0  expect scene LevelEnd
at 9.0  expect pref LevelEnd string complete
at 9.0  expect pref total_cash float 150.5
at 9.0  expect shown GameController.FailDialouge
at 9.0  expect hidden GameController.Left
at 9.0  expect text GameController.FailDialouge "任务完成!!!"
at 9.0  expect text Canvas/Timer "2 : 59"
at 9.0  expect log "JavaObject异常"
at 9.0  expect pref army string ""
at 9.0  expect field Player PlayerController.crawl_bool true
at 9.0  expect field Canvas/Timer Text.text "\"2 : 59\""
at 9.0  expect param Player Swim_ false
at 9.0  expect param Player Speed 2.5
at 9.0  expect played AudioManager.JumpSound 1
at 9.0  expect played Click
at 9.0  expect distance Player Objectives/Mission1/ObjectivePoint < 2.5
at 9.0  pointer move 300 500.5
at 9.5  quit
)";
    std::string error;
    auto script = parseScript(source, "flow.script", error);
    ASSERT_TRUE(script) << error;
    // Counts commands, not source lines, so the indexes below follow the commands in order: the
    // first set pref is 0 and quit is 30.
    ASSERT_EQ(script->lines.size(), 31u);
    EXPECT_EQ(script->lines[0].number, 2);
    EXPECT_EQ(std::get<SetPrefCmd>(script->lines[0].command).value, engine::SavedValue(std::string("TrainingMode")));
    EXPECT_EQ(std::get<ClickCmd>(script->lines[3].command).designator, "handler:myBtnUpFunctions(3)");
    EXPECT_TRUE(std::get<PointerCmd>(script->lines[4].command).down);
    EXPECT_FALSE(std::get<PointerCmd>(script->lines[5].command).down);
    EXPECT_FLOAT_EQ(std::get<AxisCmd>(script->lines[8].command).value, -0.5f);
    // A call without a third word has no argument, while a written true stays text and is not
    // turned into a bool.
    EXPECT_FALSE(std::get<CallCmd>(script->lines[9].command).argument);
    EXPECT_EQ(std::get<CallCmd>(script->lines[10].command).argument, "true");
    EXPECT_EQ(std::get<ExpectTextCmd>(script->lines[18].command).text, "任务完成!!!");
    EXPECT_EQ(std::get<ExpectTextCmd>(script->lines[19].command).text, "2 : 59");
    EXPECT_EQ(std::get<ExpectPrefCmd>(script->lines[15].command).value, engine::SavedValue(150.5f)) << "typed once, when parsed";
    // Quoted nothing is a value, the empty string, and not a missing word.
    EXPECT_EQ(std::get<ExpectPrefCmd>(script->lines[21].command).value, engine::SavedValue(std::string()));
    EXPECT_EQ(std::get<KeyCmd>(script->lines[6].command).key, engine::Key::Escape);
    EXPECT_EQ(std::get<AxisCmd>(script->lines[8].command).axis, engine::Axis::Vertical);
    const auto& field = std::get<ExpectFieldCmd>(script->lines[22].command);
    EXPECT_EQ(field.type, "PlayerController");
    EXPECT_EQ(field.field, "crawl_bool");
    EXPECT_EQ(field.value, nlohmann::ordered_json(true));
    // Unpacked twice: the script's quoting first takes off the outer quotes and the backslashes,
    // leaving "2 : 59" with quotes of its own, and reading that as JSON gives the bare text. The
    // value true above is JSON as it stands and becomes a bool.
    EXPECT_EQ(std::get<ExpectFieldCmd>(script->lines[23].command).value, nlohmann::ordered_json("2 : 59"));
    // The variant's type is compared as well, so false must be a bool and not 0 as a float.
    EXPECT_EQ(std::get<ExpectParamCmd>(script->lines[24].command).value, (std::variant<bool, float>(false)));
    EXPECT_EQ(std::get<ExpectParamCmd>(script->lines[25].command).value, (std::variant<bool, float>(2.5f)));
    EXPECT_EQ(std::get<ExpectPlayedCmd>(script->lines[26].command).times, 1);
    EXPECT_FALSE(std::get<ExpectPlayedCmd>(script->lines[27].command).times) << "without a count: at least once";
    const auto& distance = std::get<ExpectDistanceCmd>(script->lines[28].command);
    EXPECT_TRUE(distance.closer);
    EXPECT_FLOAT_EQ(distance.limit, 2.5f);
    EXPECT_EQ(std::get<PointerMoveCmd>(script->lines[29].command).position, glm::vec2(300.0f, 500.5f));
    // One expect played line is enough for this, as the last test shows.
    EXPECT_TRUE(script->readsSounds());
    EXPECT_DOUBLE_EQ(script->lines.back().at, 9.5);
}

TEST(ScriptParse, QuotesAndEscapes) {
    std::vector<std::string> words;
    std::string error;
    // The splitter gets a backslash and an n here and must make a line break of them. Outside
    // quotes, # starts a comment, so the note is not among the six words.
    ASSERT_TRUE(splitWords(R"(at 1 expect text D "You Lost Enegry. \nMission Failed!!!" # note)", words, error));
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[5], "You Lost Enegry. \nMission Failed!!!");
    // The same list is used again without being cleared, and a size of three means the splitter
    // starts it afresh. Inside quotes # is plain text, and an empty pair of quotes still makes a
    // word.
    ASSERT_TRUE(splitWords(R"(a "say \"hi\" # not a comment" "")", words, error));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1], "say \"hi\" # not a comment");
    EXPECT_EQ(words[2], "");
}

TEST(ScriptParse, MistakesNameTheirLine) {
    struct Case {
        std::string line;
        // Part of the message that must appear. A line may stand in the table twice to check two
        // parts of one long message, as expect colour does.
        const char* message;
    };
    // Bad numbers come in several kinds: no number at all (fast), not finite (nan, inf), too large
    // for a float (1e39), one below the smallest 32-bit int (-2147483649), and finite but out of
    // range (an axis value of 2). Times past 86400 get a message of their own. The brackets of the
    // last two cases are never closed, yet the complaint must be about their depth.
    const Case cases[] = {
        {"at 1.0 jump", "unknown verb \"jump\""},
        {"at x scene Home", "bad time \"x\""},
        {"at -1 scene Home", "bad time \"-1\""},
        {"scene Home", "expected: at SECONDS VERB"},
        {"at 1.0", "expected: at SECONDS VERB"},
        {"at 1.0 expect text D \"open", "missing closing quote"},
        {"at 1.0 expect text D \"bad \\q\"", "unknown escape \\q"},
        {"at 1.0 axis Vertical fast", "bad axis value \"fast\""},
        {"at 1.0 axis Vertical 1e39", "bad axis value \"1e39\""},
        {"at 1.0 axis Vertical nan", "bad axis value \"nan\""},
        {"at 1.0 axis Vertical 2", "bad axis value \"2\""},
        {"at 1.0 axis Sideways 1", "unknown axis \"Sideways\" (Horizontal or Vertical)"},
        {"at 1.0 key down Jump", "unknown key \"Jump\" (the keys: Escape, Alpha0"},
        {"at 1e300 quit", "past the longest run"},
        {"at 9e18 quit", "past the longest run"},
        {"at 86400.5 quit", "past the longest run"},
        {"at inf quit", "bad time \"inf\""},
        {"at nan quit", "bad time \"nan\""},
        {"at 1.0 set pref \"\" int 1", "a pref key cannot be empty"},
        {"at 1.0 expect pref \"\" int 1", "a pref key cannot be empty"},
        {"at 1.0 set pref x float inf", "bad float value \"inf\""},
        {"at 1.0 set pref x int -2147483649", "bad int value \"-2147483649\""},
        {"at 1.0 pointer move 10", "expected: pointer down|up DESIGNATOR | pointer down|up X Y | pointer move X Y"},
        {"at 1.0 pointer down 10 nan", "bad number \"nan\""},
        {"at 1.0 pointer move 10 1e39", "bad number \"1e39\""},
        {"at 1.0 pointer move x 10", "bad number \"x\""},
        {"at 1.0 expect field Player crawl_bool true", "expected TYPE.FIELD, found \"crawl_bool\""},
        {"at 1.0 expect field Player PlayerController. true", "expected TYPE.FIELD"},
        {"at 1.0 expect field Player PlayerController.crawl_bool", "expected: expect field DESIGNATOR TYPE.FIELD VALUE"},
        {"at 1.0 expect param Player Swim_ maybe", "bad parameter value \"maybe\""},
        {"at 1.0 expect played Click -1", "bad count \"-1\""},
        {"at 1.0 expect played Click twice", "bad count \"twice\""},
        {"at 1.0 expect distance A B = 2", "expected < or >, found \"=\""},
        {"at 1.0 expect distance A B < -1", "bad distance \"-1\""},
        {"at 1.0 expect distance A B < nan", "bad distance \"nan\""},
        {"at 1.0 expect distance A < 2", "expected: expect distance"},
        {"at 1.0 set pref level int 3.5", "bad int value \"3.5\""},
        {"at 1.0 set pref level double 3", "unknown type \"double\""},
        {"at 1.0 set pref level", "expected: set pref KEY"},
        {"at 1.0 expect pref total_cash float lots", "bad float value \"lots\""},
        {"at 1.0 set pref total_cash float 1e40", "bad float value \"1e40\""},
        {"at 1.0 set pref level int 99999999999", "bad int value \"99999999999\""},
        {"at 1.0 pointer press Race", "expected: pointer down|up"},
        {"at 1.0 key tap Q", "expected: key down|up"},
        {"at 1.0 host Reward x", "expected: host GetAndroidMsg|CustomReward"},
        {"at 1.0 expect colour D", "unknown expectation \"colour\""},
        {"at 1.0 expect colour D", "(scene, pref, shown, hidden, text, log, field, param, played, distance or layout)"},
        {"at 1.0 expect", "expected: expect scene, pref, shown, hidden, text, log, field, param, played, distance or layout ..."},
        {"at 1.0 jump", "(scene, click, pointer, key, axis, call, set, host, app, expect, quit)"},
        {"at 1.0 app sleep", "expected: app background|foreground|lowmemory, found \"sleep\""},
        {"at 1.0 expect hidden", "expected: expect hidden DESIGNATOR"},
        {"at 1.0 quit now", "expected: quit"},
        {"at 1.0 click A B", "expected: click"},
        {"at 1.0 expect field Player T.f " + std::string(257, '['), "the value is nested deeper than 256 levels"},
        {"at 1.0 expect field Player T.f " + std::string(50000, '['), "the value is nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, as one of the lines holds 50000 brackets.
        SCOPED_TRACE(c.line.substr(0, 80));
        std::string error;
        std::string source = "at 0.5 scene Home\n" + c.line + "\n";
        EXPECT_FALSE(parseScript(source, "bad.script", error));
        EXPECT_NE(error.find("bad.script:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Floats below the smallest normal float read as floats, in every place a float is read.
TEST(ScriptParse, SubnormalFloatsAreFloats) {
    std::string error;
    auto script = parseScript("at 0 set pref x float 1e-40\nat 0 expect pref x float 1e-40\nat 0 axis Vertical 1e-40\n", "s", error);
    ASSERT_TRUE(script) << error;
    const float tiny = std::get<float>(std::get<SetPrefCmd>(script->lines[0].command).value);
    // 1e-40 lies under the smallest normal float, about 1.18e-38. The two checks together mean the
    // number was neither rounded to zero nor swapped for a normal one.
    EXPECT_GT(tiny, 0.0f);
    EXPECT_LT(tiny, std::numeric_limits<float>::min());
    // Both verbs must read the same text as the same float, or an expect would not match the set
    // before it.
    EXPECT_EQ(std::get<ExpectPrefCmd>(script->lines[1].command).value, engine::SavedValue(tiny));
}

TEST(ScriptParse, ADayOfGameTimeIsTheLongestScript) {
    std::string error;
    // 86400 is 24 * 60 * 60 seconds. The limit itself is allowed; a thousandth more is not.
    EXPECT_TRUE(parseScript("at 86400 quit\n", "s", error)) << error;
    EXPECT_FALSE(parseScript("at 86400.001 quit\n", "s", error));
}

TEST(ScriptParse, TimesMustNotGoBackwards) {
    std::string error;
    EXPECT_FALSE(parseScript("at 2 scene Home\nat 1 quit\n", "s", error));
    // The whole message is compared: the time appears as a short 1, and the line named is the one
    // that goes back.
    EXPECT_EQ(error, "s:2: time 1 is earlier than the line before");
    EXPECT_TRUE(parseScript("at 1 scene Home\nat 1 quit\n", "s", error)) << "equal times run in file order";
}

// A value nested as deep as any file may nest is a value; one level more is refused.
TEST(ScriptParse, AFieldValueMayNestAsDeepAsAFile) {
    std::string error;
    // 256 opening brackets and as many closing ones make a complete JSON value, arrays nested down
    // to the limit. The table of mistakes begins one level deeper, at 257.
    const std::string value = std::string(256, '[') + std::string(256, ']');
    EXPECT_TRUE(parseScript("at 0 expect field Player T.f " + value + "\n", "deep.script", error)) << error;
}

// The fuzzer starts from its dictionary: a verb missing there is one it hardly ever reaches.
TEST(ScriptParse, TheFuzzersDictionaryHoldsEveryVerb) {
    // Found from this source file's own path: two folders up from tests/app/script is tests, and
    // fuzz lies there.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../fuzz/script_parse_fuzz.dict";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const std::string dictionary{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Walks the table of verbs, so a verb added there without its words in the dictionary fails
    // here.
    for (const ScriptVerb& verb : scriptVerbs()) {
        std::string_view name = verb.name;
        while (!name.empty()) {
            // A name may be several words, each checked alone: "a b" gives a, then b. With no
            // space left, find returns npos and substr takes the rest.
            const std::string_view word = name.substr(0, name.find(' '));
            // The quotes belong to the search, so a word inside a longer entry does not count.
            EXPECT_NE(dictionary.find("\"" + std::string(word)), std::string::npos) << verb.name;
            // The one extra character is the space. After the last word there is none, and min
            // keeps the cut within the string, which remove_prefix requires.
            name.remove_prefix(std::min(name.size(), word.size() + 1));
        }
    }
}

// A recording keeps what acts on the game itself and nothing that only reads it; a run keeps the
// sounds' history only when some line reads them.
TEST(ScriptParse, EachLineKnowsWhetherARecordingKeepsItAndWhetherItReadsSounds) {
    std::string error;
    // One line for each flag expected below, in the same order: click, key and expect are the ones
    // not kept.
    auto script = parseScript("at 0 scene Home\nat 0 click Play\nat 0 call Player Jump\nat 0 set pref a int 1\n"
                              "at 0 host CustomReward x\nat 0 app background\nat 0 key down Space\nat 0 expect scene Home\n",
                              "kept.script", error);
    ASSERT_TRUE(script) << error;
    std::vector<bool> kept;
    for (const ScriptLine& line : script->lines) kept.push_back(line.verb->keptInRecordings);
    EXPECT_EQ(kept, (std::vector<bool>{true, false, true, true, true, true, false, false}));
    EXPECT_FALSE(script->readsSounds());
    auto listening = parseScript("at 0 expect played Click 2\n", "sounds.script", error);
    ASSERT_TRUE(listening) << error;
    EXPECT_TRUE(listening->readsSounds());
}

} // namespace

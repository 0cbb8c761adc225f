// Input scripts: every verb parses, and every kind of mistake names its line before anything runs.
#include <gtest/gtest.h>

#include "app/script.h"

using namespace app;

namespace {

// Feeds script text to parseScript, which gives back the commands in order or else nothing and an
// error that starts with the file name and line number. Below it, splitWords cuts one line into
// words and deals with quotes, escapes and comments, and it is also tested alone. The tests go
// from a full script whose commands are checked by type and value, through the word rules, to
// tables of bad lines and the rule that times may not decrease.
TEST(ScriptParse, EveryVerbOfAScript) {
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
at 9.5  quit
)";
    std::string error;
    auto script = parseScript(source, "flow.script", error);
    ASSERT_TRUE(script) << error;
    // Comment lines and the blank line give no entry, so the indexes below count commands, not
    // source lines. It is an ASSERT because those indexes would run past the end of a shorter
    // list.
    ASSERT_EQ(script->lines.size(), 23u);
    EXPECT_EQ(script->lines[0].number, 2);
    EXPECT_EQ(std::get<SetPrefCmd>(script->lines[0].command).value, "TrainingMode");
    EXPECT_EQ(std::get<ClickCmd>(script->lines[3].command).designator, "handler:myBtnUpFunctions(3)");
    EXPECT_TRUE(std::get<PointerCmd>(script->lines[4].command).down);
    EXPECT_FALSE(std::get<PointerCmd>(script->lines[5].command).down);
    EXPECT_FLOAT_EQ(std::get<AxisCmd>(script->lines[8].command).value, -0.5f);
    // A missing argument stays an empty optional, distinct from any text given, such as the "true"
    // of the next command.
    EXPECT_FALSE(std::get<CallCmd>(script->lines[9].command).argument);
    EXPECT_EQ(std::get<CallCmd>(script->lines[10].command).argument, "true");
    EXPECT_EQ(std::get<ExpectTextCmd>(script->lines[18].command).text, "任务完成!!!");
    EXPECT_EQ(std::get<ExpectTextCmd>(script->lines[19].command).text, "2 : 59");
    // A quoted empty string is a word of its own; if it were dropped, the line would be one word
    // short.
    EXPECT_EQ(std::get<ExpectPrefCmd>(script->lines[21].command).value, "");
    EXPECT_DOUBLE_EQ(script->lines.back().at, 9.5);
}

TEST(ScriptParse, QuotesAndEscapes) {
    std::vector<std::string> words;
    std::string error;
    // In the raw literal \n is a backslash and an n, which splitWords turns into a real newline.
    // The unquoted # ends the line, leaving six words.
    ASSERT_TRUE(splitWords(R"(at 1 expect text D "You Lost Enegry. \nMission Failed!!!" # note)", words, error));
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[5], "You Lost Enegry. \nMission Failed!!!");
    ASSERT_TRUE(splitWords(R"(a "say \"hi\" # not a comment" "")", words, error));
    // The vector still held six words from the call above, so a count of 3 also shows that
    // splitWords replaces its contents.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1], "say \"hi\" # not a comment");
    EXPECT_EQ(words[2], "");
}

TEST(ScriptParse, MistakesNameTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Numbers that don't fit are refused, not rounded or clamped: 3.5 is no int, 99999999999 is
    // past a 32-bit int, and 1e40 is past the largest float, about 3.4e38.
    const Case cases[] = {
        {"at 1.0 jump", "unknown verb \"jump\""},
        {"at x scene Home", "bad time \"x\""},
        {"at -1 scene Home", "bad time \"-1\""},
        {"scene Home", "expected: at SECONDS VERB"},
        {"at 1.0", "expected: at SECONDS VERB"},
        {"at 1.0 expect text D \"open", "missing closing quote"},
        {"at 1.0 expect text D \"bad \\q\"", "unknown escape \\q"},
        {"at 1.0 axis Vertical fast", "bad number \"fast\""},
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
        {"at 1.0 quit now", "expected: quit"},
        {"at 1.0 click A B", "expected: click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        std::string source = std::string("at 0.5 scene Home\n") + c.line + "\n";
        EXPECT_FALSE(parseScript(source, "bad.script", error));
        EXPECT_NE(error.find("bad.script:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ScriptParse, TimesMustNotGoBackwards) {
    std::string error;
    EXPECT_FALSE(parseScript("at 2 scene Home\nat 1 quit\n", "s", error));
    EXPECT_EQ(error, "s:2: time 1 is earlier than the line before");
    EXPECT_TRUE(parseScript("at 1 scene Home\nat 1 quit\n", "s", error)) << "equal times run in file order";
}

} // namespace

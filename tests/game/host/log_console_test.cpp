// The on-screen log console: capture, the 5000-unit trim counted in UTF-16, pause and resume, clear.
#include <gtest/gtest.h>

#include "engine/core/utf16.h"
#include "engine/ui/text.h"
#include "engine/input/input.h"
#include "game/host/debug_console_key.h"
#include "game/host/update_log_in_text.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_world.h"

using namespace game;
using engine::Log;

namespace {

// Builds a console panel with two child texts, one showing the log and one labelling the pause
// button. The console is already listening when a test body starts.
struct LogConsoleTest : ::testing::Test {
    engine::testing::QuietLog quiet;
    engine::testing::TestWorld world;
    engine::Text* box = nullptr;
    engine::Text* label = nullptr;
    UpdateLogInText* console = nullptr;

    LogConsoleTest() {
        auto& panel = world.object("Console");
        box = &world.object("Text", &panel).addComponent<engine::Text>();
        label = &world.object("PauseLabel", &panel).addComponent<engine::Text>();
        label->text = "Pause";
        console = &panel.addComponent<UpdateLogInText>();
        // Set before the first frame, so that the console has its box once it starts.
        console->textBox = box;
        world.frame();
        // Drops whatever was logged during the set-up, so that tests can compare the whole text
        // with their own lines.
        box->text.clear();
    }
    // Counts UTF-16 units, not bytes: a Chinese character such as 任 is one unit, an emoji two.
    std::size_t shownUnits() const { return engine::utf16Length(box->text); }
};

TEST_F(LogConsoleTest, EveryKindOfLineShowsAloneWithItsNewline) {
    Log::info("one");
    Log::warning("two");
    Log::error("three");
    EXPECT_EQ(box->text, "one\ntwo\nthree\n");
    // output holds only the latest message, without the newline added for display.
    EXPECT_EQ(console->output, "three");
}

TEST_F(LogConsoleTest, TheStackTraceIsKeptButNotShown) {
    Log::write(engine::LogType::Error, "failed", "at frame 12 (game.cpp:40)");
    EXPECT_EQ(box->text, "failed\n");
    EXPECT_EQ(console->stack, "at frame 12 (game.cpp:40)");
}

TEST_F(LogConsoleTest, TheTrimKeepsTheNewest5000Units) {
    // before is put straight into the box, message is logged, and after is the text expected once
    // the trim has run.
    struct Case {
        const char* what;
        std::string before;
        std::string message;
        std::string after; // the shown text afterwards
    };
    // Leaves five units below the limit: four digits and the newline fill it exactly, and ten
    // digits overshoot it by six.
    const std::string a4995(4995, 'a');
    const Case cases[] = {
        // 4995 + 10 + newline = 5006: the first 6 units go.
        {"4995 + 10", a4995, "0123456789", std::string(4989, 'a') + "0123456789\n"},
        {"exactly 5000", a4995, "0123", a4995 + "0123\n"},
        // A Chinese character is one unit in three bytes: the first goes whole, the next stay whole.
        {"Chinese", "任务完成" + a4995, "x", "务完成" + a4995 + "x\n"},
        // The emoji's two units straddle the cut: it stays whole, and the text keeps 5001 units.
        {"emoji at the cut", "a😀" + std::string(4997, 'b'), "c", "😀" + std::string(4997, 'b') + "c\n"},
        {"emoji before the cut", "😀" + std::string(4998, 'b'), "c", std::string(4998, 'b') + "c\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box's own text is what the console appends to and trims, so a long history can be
        // set up without logging it.
        box->text = c.before;
        Log::info(c.message);
        EXPECT_EQ(box->text, c.after);
        // The one extra unit allows for an emoji at the cut. "a😀", 4997 letters, "c" and the
        // newline make 5002 units; cutting two would split the emoji, so only the "a" goes and
        // 5001 remain.
        EXPECT_LE(shownUnits(), UpdateLogInText::kShownUnits + 1);
    }
}

// Pausing stops both captured lines and those handed to LogSomehtig directly; they are lost, not
// held back for later.
TEST_F(LogConsoleTest, PausedMessagesAddNothingAndTheLabelOffersResume) {
    Log::info("before");
    console->PauseLog(label);
    Log::info("while paused");
    console->LogSomehtig("mine, while paused");
    EXPECT_EQ(box->text, "before\n");
    EXPECT_EQ(label->text, "Resume");
    EXPECT_FALSE(console->logging());
}

TEST_F(LogConsoleTest, PauseTwiceCapturesAgainAndTheLabelOffersPause) {
    console->PauseLog(label);
    console->PauseLog(label);
    EXPECT_TRUE(console->logging());
    EXPECT_EQ(label->text, "Pause");
    console->LogSomehtig("mine");
    EXPECT_EQ(box->text, "mine\n");
}

// ResumeLog is not given the label and so cannot change it: the text stays "Resume" while capture
// is on. A second call switches capture off again.
TEST_F(LogConsoleTest, ResumeFlipsCaptureAndLeavesTheLabel) {
    console->PauseLog(label);
    console->ResumeLog();
    EXPECT_TRUE(console->logging());
    EXPECT_EQ(label->text, "Resume");
    console->ResumeLog();
    EXPECT_FALSE(console->logging()) << "resume flips, whatever the state";
}

// Clearing touches only the text. The line logged afterwards would appear if it also restarted
// capture.
TEST_F(LogConsoleTest, ClearWhilePausedEmptiesTheTextAndStaysPaused) {
    Log::info("old");
    console->PauseLog(label);
    console->clearAllLog();
    Log::info("still paused");
    EXPECT_EQ(box->text, "");
    EXPECT_FALSE(console->logging());
}

// An inactive console does not listen, and the line it missed is not added later. Showing it again
// must listen once only, or "heard" would appear twice.
TEST_F(LogConsoleTest, AHiddenConsoleHearsNothingAndKeepsItsTextWhenShownAgain) {
    Log::info("kept");
    console->gameObject().setActive(false);
    Log::info("unheard");
    console->gameObject().setActive(true);
    Log::info("heard");
    EXPECT_EQ(box->text, "kept\nheard\n");
}

TEST_F(LogConsoleTest, ShowAndHideChangeNothing) {
    Log::info("line");
    console->HideLogger();
    console->ShowLogger();
    EXPECT_EQ(box->text, "line\n");
    EXPECT_TRUE(box->gameObject().activeSelf());
}

TEST(LogConsole, ADestroyedConsoleHearsNoMore) {
    engine::testing::QuietLog quiet;
    engine::testing::TestWorld world;
    auto& object = world.object("Console");
    object.addComponent<UpdateLogInText>();
    world.frame();
    object.destroy();
    // Lets the destruction take effect before the next line is logged.
    world.frame();
    // The console's subscription went with it: a line now must not reach freed memory.
    Log::info("after the console is gone");
}

// Only the display depends on the box: output still takes the message. The count of 1 also shows
// that the console's own error does not set off another.
TEST(LogConsole, WithoutATextBoxOneErrorLineAndTheMessagesStillCount) {
    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::testing::TestWorld world;
    auto& console = world.object("Console").addComponent<UpdateLogInText>();
    world.frame();
    Log::info("nowhere to show");
    EXPECT_EQ(log.count("has no textBox"), 1);
    EXPECT_EQ(console.output, "nowhere to show");
}

} // namespace

namespace {

TEST(DebugConsoleKey, BackQuoteShowsAndHidesThePanel) {
    engine::testing::QuietLog quiet;
    engine::testing::TestWorld world;
    engine::Input input;
    world.engine.setService<engine::Input>(&input);
    world.engine.addModule(input);
    auto& console = world.object("DebugConsole");
    // The key component sits on the parent, not on the panel it hides, so it keeps running while
    // the panel is inactive.
    auto& panel = world.object("Panel", &console);
    panel.setActive(false);
    console.addComponent<game::DebugConsoleKey>().Panel = &panel;
    world.frame();
    // One full press. The frame after the release lets the input see the key up, so that the next
    // press counts as a new one.
    const auto press = [&](engine::Key key) {
        input.keyDown(key);
        world.frame();
        input.keyUp(key);
        world.frame();
    };
    press(engine::Key::Escape);
    EXPECT_FALSE(panel.activeSelf()) << "only its own key";
    press(engine::Key::BackQuote);
    EXPECT_TRUE(panel.activeSelf());
    press(engine::Key::BackQuote);
    EXPECT_FALSE(panel.activeSelf());
    // input is declared after the world and is destroyed before it, so the engine must let go of
    // the module first.
    world.engine.removeModule(input);
}

TEST(DebugConsoleKey, WithoutAPanelOneErrorLinePerPress) {
    engine::testing::QuietLog quiet;
    engine::LogCapture log;
    engine::testing::TestWorld world;
    engine::Input input;
    world.engine.setService<engine::Input>(&input);
    world.engine.addModule(input);
    world.object("DebugConsole").addComponent<game::DebugConsoleKey>();
    // The key stays down for three frames, yet one error is expected: the press is acted on, not
    // the holding.
    input.keyDown(engine::Key::BackQuote);
    world.frames(3);
    EXPECT_EQ(log.count("has no Panel"), 1);
    world.engine.removeModule(input);
}

} // namespace

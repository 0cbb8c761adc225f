// The words a route writes beside its waypoints: each reads into its steps, and a mistake names itself.
#include <gtest/gtest.h>

#include "app/bot/bot_actions.h"

using namespace app;

namespace {

// The text mixes spaces before, after and around the semicolons on purpose, so the words must read
// the same however they are spaced.
TEST(BotActions, EveryWordReadsIntoItsStep) {
    std::string error;
    const auto steps = parseBotActions(" walk; jump ;sprint;roll; action; crouch; climb; wait 2.5; press Canvas/Fire ", error);
    ASSERT_TRUE(steps) << error;
    // In the order of the words in the text, since the loop compares by index; the word "action"
    // reads as Act.
    const BotActionKind kinds[] = {BotActionKind::Walk,   BotActionKind::Jump,  BotActionKind::Sprint,
                                   BotActionKind::Roll,   BotActionKind::Act,   BotActionKind::Crouch,
                                   BotActionKind::Climb,  BotActionKind::Wait,  BotActionKind::Press};
    // Stops the test on a wrong count, as the loop and the fixed indices 7 and 8 below rely on
    // nine steps.
    ASSERT_EQ(steps->size(), std::size(kinds));
    for (size_t i = 0; i < steps->size(); ++i) EXPECT_EQ((*steps)[i].kind, kinds[i]) << "step " << i;
    EXPECT_FLOAT_EQ((*steps)[7].seconds, 2.5f);
    // The text ends in a space after the path, which must not become part of it.
    EXPECT_EQ((*steps)[8].path, "Canvas/Fire");
}

TEST(BotActions, ShootingWordsReadIntoTheirSteps) {
    std::string error;
    const auto steps = parseBotActions("shoot; reload; shoot 4.5", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].kind, BotActionKind::Shoot);
    EXPECT_GT((*steps)[0].seconds, 0.0f); // a default time to keep at it
    EXPECT_EQ((*steps)[1].kind, BotActionKind::Reload);
    EXPECT_EQ((*steps)[2].kind, BotActionKind::Shoot);
    EXPECT_FLOAT_EQ((*steps)[2].seconds, 4.5f);
    EXPECT_FLOAT_EQ((*steps)[2].reach, 0.0f) << "every target counts unless the route says";
}

TEST(BotActions, ShootCountsOnlyTheTargetsWithinItsReach) {
    // The second row gives no time, so its 20 seconds pin the default; the third has extra spaces
    // between its words and at its end.
    const struct {
        const char* text;
        float seconds;
        float reach;
    } cases[] = {
        {"shoot 12 within 16", 12.0f, 16.0f},
        {"shoot within 9.5", 20.0f, 9.5f},
        {"shoot   3   within   40 ", 3.0f, 40.0f},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto steps = parseBotActions(c.text, error);
        // The size is looked at only once the parse has succeeded, and a failure here ends the
        // test before the remaining rows.
        ASSERT_TRUE(steps && steps->size() == 1) << c.text << ": " << error;
        EXPECT_EQ((*steps)[0].kind, BotActionKind::Shoot) << c.text;
        EXPECT_FLOAT_EQ((*steps)[0].seconds, c.seconds) << c.text;
        EXPECT_FLOAT_EQ((*steps)[0].reach, c.reach) << c.text;
    }
}

// Nothing to do is a successful parse with an empty list, unlike a mistake, which gives no list at
// all: " ; ;" has only blank pieces, and none counts as an unknown word.
TEST(BotActions, AnEmptyTextIsNoStep) {
    std::string error;
    for (const char* text : {"", "  ", ";", " ; ;"}) {
        const auto steps = parseBotActions(text, error);
        ASSERT_TRUE(steps) << '"' << text << "\": " << error;
        EXPECT_TRUE(steps->empty()) << '"' << text << '"';
    }
}

TEST(BotActions, MistakesAreNamed) {
    // One bad word fails the whole text, as in "jump; fly", where the good jump is not returned. A
    // number must fill its word, so "2s" is refused.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"jmup", "unknown action \"jmup\""},
        {"jump; fly", "unknown action \"fly\""},
        {"jump high", "\"jump\" takes no argument"},
        {"wait", "\"wait\" needs a number of seconds"},
        {"wait soon", "found \"soon\""},
        {"wait -1", "found \"-1\""},
        {"wait 2s", "found \"2s\""},
        {"press", "\"press\" needs the path of a control"},
        {"shoot soon", "\"shoot\" needs a number of seconds"},
        {"shoot 4 within", "\"shoot ... within\" needs a distance"},
        {"shoot 4 within 0", "found \"0\""},
        {"shoot 4 within far", "found \"far\""},
        {"shoot soon within 8", "found \"soon\""},
        {"reload now", "\"reload\" takes no argument"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(parseBotActions(c.text, error)) << c.text;
        // Looks for the fragment anywhere in the message, so the words around it are free to
        // change.
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " gave: " << error;
    }
}

} // namespace

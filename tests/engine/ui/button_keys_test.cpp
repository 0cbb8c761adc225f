// Keys that press an on-screen button: held together they press it once, it is let go with the last
// of them, and a button that is hidden, greyed out or missing takes no key.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button_keys.h"
#include "tests/support/quiet_log.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::QuietLog;
using engine::testing::UiWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Feeds key events into a small UI world, runs frames, and compares the button calls recorded in
// w.calls with the expected order. The fixture holds one button, Go, pressed by either UpArrow or
// W; tests add further buttons or change Go's state. Calls pile up in w.calls over a whole test,
// so each expected list covers everything since the start or the last clear.
class ButtonKeysTest : public ::testing::Test {
protected:
    ButtonKeysTest() {
        GameObject& canvas = w.canvas("Canvas").gameObject();
        pedal = &w.button("Go", canvas, {100, 100}, {100, 100});
        keys = &pedal->gameObject().addComponent<ButtonKeys>();
        keys->keys = {"UpArrow", "W"};
        w.frame();
    }

    // feed points to a member of Input, so one helper serves both keyDown and keyUp. Running a
    // frame after each event lets the button react to it before the next one is fed.
    void frameWith(void (Input::*feed)(Key), Key key) {
        (w.input.*feed)(key);
        w.frame();
    }

    UiWorld w;
    Button* pedal = nullptr;
    ButtonKeys* keys = nullptr;
};

TEST_F(ButtonKeysTest, TwoKeysHeldTogetherPressOnceAndTheLastReleaseLetsGo) {
    frameWith(&Input::keyDown, Key::UpArrow);
    frameWith(&Input::keyDown, Key::W);
    // W is still down, so this release must add no Go.up; the list below still holds the single
    // down.
    frameWith(&Input::keyUp, Key::UpArrow);
    EXPECT_THAT(w.calls, ElementsAre("Go.down"));
    frameWith(&Input::keyUp, Key::W);
    EXPECT_THAT(w.calls, ElementsAre("Go.down", "Go.up", "Go.click"));
}

TEST_F(ButtonKeysTest, AButtonHeldByAKeyLooksPressedUntilTheKeyIsReleased) {
    frameWith(&Input::keyDown, Key::UpArrow);
    EXPECT_TRUE(pedal->held()) << "drawn pressed, as under a finger";
    frameWith(&Input::keyUp, Key::UpArrow);
    EXPECT_FALSE(pedal->held());
    frameWith(&Input::keyDown, Key::W);
    // Hidden while W is still down, and no keyUp follows: held() has to be cleared by the hiding,
    // not by the key.
    pedal->gameObject().setActive(false);
    w.frame();
    pedal->gameObject().setActive(true);
    EXPECT_FALSE(pedal->held()) << "a hidden button comes back released";
}

TEST_F(ButtonKeysTest, AButtonHiddenWhileAKeyHoldsItIsLetGoAndTakesNoMoreKeys) {
    frameWith(&Input::keyDown, Key::UpArrow);
    pedal->gameObject().setActive(false);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Go.down", "Go.up"));
    frameWith(&Input::keyUp, Key::UpArrow);
    // A fresh press, not a leftover one: UpArrow went up on the line before, so only the hidden
    // state can keep this from adding a second Go.down.
    frameWith(&Input::keyDown, Key::UpArrow);
    EXPECT_THAT(w.calls, ElementsAre("Go.down", "Go.up"));
}

TEST_F(ButtonKeysTest, InAGroupLettingGoOfOneButtonPressesAgainTheOneWhoseKeyIsStillHeld) {
    GameObject& canvas = *pedal->gameObject().parent();
    Button& brake = w.button("Brake", canvas, {300, 100}, {100, 100});
    auto& brakeKeys = brake.gameObject().addComponent<ButtonKeys>();
    brakeKeys.keys = {"DownArrow"};
    Button& other = w.button("Other", canvas, {500, 100}, {100, 100});
    auto& otherKeys = other.gameObject().addComponent<ButtonKeys>();
    otherKeys.keys = {"S"};
    // Go and Brake share a group by having the same string; Other keeps its default and serves as
    // the control that stays out of their exchange.
    keys->group = brakeKeys.group = "pedals";
    w.frame();
    // Go held through a tap of Brake: Go's press comes again after Brake lets go.
    frameWith(&Input::keyDown, Key::UpArrow);
    frameWith(&Input::keyDown, Key::DownArrow);
    frameWith(&Input::keyUp, Key::DownArrow);
    w.frame();
    // Brake pressing over Go sends Go no up, so Go is recorded down twice with no up between.
    EXPECT_THAT(w.calls, ElementsAre("Go.down", "Brake.down", "Brake.up", "Brake.click", "Go.down"));
    // Brake pressed over Go and held while Go lets go: Brake presses again; a button of no group does not.
    w.calls.clear();
    // UpArrow is still down from the first part, so no new Go.down appears. Letting it go gives
    // Go.up and Go.click, then Brake's second down, since DownArrow is still held. Releasing S
    // adds just Other's own up and click.
    frameWith(&Input::keyDown, Key::S);
    frameWith(&Input::keyDown, Key::DownArrow);
    frameWith(&Input::keyUp, Key::UpArrow);
    frameWith(&Input::keyUp, Key::S);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Other.down", "Brake.down", "Go.up", "Go.click", "Brake.down", "Other.up", "Other.click"));
    w.calls.clear();
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_THAT(w.calls, IsEmpty()) << "nothing more while the held key stays down";
}

TEST_F(ButtonKeysTest, AGreyedOutButtonTakesNoKey) {
    // Set before the key goes down, so both the press and the release meet a greyed-out button.
    pedal->interactable = false;
    frameWith(&Input::keyDown, Key::W);
    frameWith(&Input::keyUp, Key::W);
    EXPECT_THAT(w.calls, IsEmpty());
}

TEST(ButtonKeys, AnUnknownKeyOrAMissingButtonIsOneErrorLineAndNothingIsPressed) {
    QuietLog quiet;
    LogCapture log;
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas").gameObject();
    Button& pedal = w.button("Go", canvas, {100, 100}, {100, 100});
    // UpArrow answers to the first name and no key to the second, so one list tests both that the
    // bad name is reported and that the good one goes on working.
    pedal.gameObject().addComponent<ButtonKeys>().keys = {"Up", "Turbo"};
    GameObject& bare = w.box("Bare", canvas, {300, 100}, {100, 100});
    bare.addComponent<ButtonKeys>().keys = {"W"};
    w.frame();
    EXPECT_EQ(log.count("no key named \"Turbo\""), 1);
    EXPECT_EQ(log.count("Canvas/Bare: ButtonKeys has no Button"), 1);
    w.input.keyDown(Key::UpArrow);
    // W stands only in the list of Bare, which has no Button, so it must add no call to Go's.
    w.input.keyDown(Key::W);
    w.frame();
    EXPECT_THAT(w.calls, ElementsAre("Go.down")) << "the known key of the list still presses";
}

} // namespace

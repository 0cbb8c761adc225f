// The on-screen joystick: its value from the thumb, its knob, and its hold on the movement axes.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "tests/engine/ui/ui_world.h"

using namespace engine;
using engine::testing::UiWorld;

namespace {

// Steers a joystick with pointer events and reads the result in three places: the joystick's
// value, the movement axes of the input, and the knob's offset. Events are queued on w.input first
// and a frame is run before the results are read. Screen y grows downward while value and axes
// count up as positive, so the y of the value and of the knob have opposite signs.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        GameObject& canvas = w.canvas("Canvas").gameObject();
        // 200x200 at (100, 400): centre (200, 500), radius 100 pixels on the headless window.
        GameObject& stick = w.panel("Stick", canvas, {100, 400}, {200, 200});
        knob = &w.box("Knob", stick, {0, 0}, {60, 60});
        // Both anchors at the parent's centre make the knob's offset count from there, so a
        // resting knob reads {0, 0}.
        knob->getComponent<RectTransform>()->anchorMin = knob->getComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
        joystick = &stick.addComponent<Joystick>();
        joystick->handle = knob;
    }

    glm::vec2 knobOffset() const { return knob->getComponent<RectTransform>()->offset; }

    UiWorld w;
    GameObject* knob = nullptr;
    Joystick* joystick = nullptr;
};

// One thumb position with what it should give: value runs from -1 to 1 with up positive, knob is
// in canvas units with down positive.
struct ThumbCase {
    const char* what;
    glm::vec2 thumb;
    float deadZone;
    glm::vec2 value;
    glm::vec2 knob;
};

TEST_F(JoystickTest, ValueAndKnobFollowTheThumb) {
    // Each part of a unit vector at 45 degrees, about 0.707. The thumb at (400, 700) is (200, 200)
    // from the centre and is cut back to length 1, giving value (d, -d).
    const float d = std::sqrt(0.5f);
    // The dead zone acts on the value and not on the knob: 10 of 100 pixels is 0.1, below 0.2, so
    // the value is 0 while the knob still moves 10. Past it the value is not rescaled: 30 pixels
    // gives 0.3.
    const ThumbCase cases[] = {
        {"at the centre", {200, 500}, 0.0f, {0, 0}, {0, 0}},
        {"half right", {250, 500}, 0.0f, {0.5f, 0}, {50, 0}},
        {"half up: up is positive", {200, 450}, 0.0f, {0, 0.5f}, {0, -50}},
        {"full left", {100, 500}, 0.0f, {-1, 0}, {-100, 0}},
        {"beyond the rim: at most 1", {500, 500}, 0.0f, {1, 0}, {100, 0}},
        {"down right beyond the rim", {400, 700}, 0.0f, {d, -d}, {100 * d, 100 * d}},
        {"inside the dead zone", {210, 500}, 0.2f, {0, 0}, {10, 0}},
        {"past the dead zone", {230, 500}, 0.2f, {0.3f, 0}, {30, 0}},
    };
    for (const auto& c : cases) {
        joystick->deadZone = c.deadZone;
        // The press has to land on the stick before the move, since some thumbs, such as (500,
        // 500), lie outside its rectangle and reach it only as a drag.
        w.input.pointerDown(0, {200, 500});
        w.input.pointerMove(0, c.thumb);
        w.frame();
        EXPECT_NEAR(joystick->value().x, c.value.x, 1e-5f) << c.what;
        EXPECT_NEAR(joystick->value().y, c.value.y, 1e-5f) << c.what;
        EXPECT_NEAR(w.input.axis(Axis::Horizontal), c.value.x, 1e-5f) << c.what;
        EXPECT_NEAR(w.input.axis(Axis::Vertical), c.value.y, 1e-5f) << c.what;
        EXPECT_NEAR(knobOffset().x, c.knob.x, 1e-3f) << c.what;
        EXPECT_NEAR(knobOffset().y, c.knob.y, 1e-3f) << c.what;
        // Lifting ends the hold, so the next case starts from a resting stick.
        w.input.pointerUp(0, c.thumb);
        w.frame();
        EXPECT_EQ(joystick->value(), glm::vec2(0.0f)) << c.what << ": released";
        EXPECT_EQ(knobOffset(), glm::vec2(0.0f)) << c.what << ": released";
    }
}

TEST_F(JoystickTest, TheKnobMovesInCanvasUnitsOnAScaledCanvas) {
    w.ui.setWindowSize({2560, 1440}); // two pixels per unit: the stick's centre is at (400, 1000)
    // 100 pixels right of the centre, with a radius of 200 pixels here, gives 0.5; the knob moves
    // 100 / 2 = 50 units.
    w.input.pointerDown(0, {500, 1000});
    w.frame();
    EXPECT_FLOAT_EQ(joystick->value().x, 0.5f);
    EXPECT_NEAR(knobOffset().x, 50.0f, 1e-3f);
}

TEST_F(JoystickTest, TheFirstFingerSteersUntilLifted) {
    w.input.pointerDown(1, {250, 500});
    w.input.pointerDown(2, {200, 450});
    // On its own this finger would give -0.5, so a reading of 0.5 shows that finger 1 still
    // steers.
    w.input.pointerMove(2, {150, 500});
    w.frame();
    EXPECT_FLOAT_EQ(joystick->value().x, 0.5f);
    w.input.pointerUp(2, {150, 500});
    w.frame();
    EXPECT_FLOAT_EQ(joystick->value().x, 0.5f) << "the second finger lets go of nothing";
    w.input.pointerUp(1, {250, 500});
    w.frame();
    EXPECT_EQ(joystick->value(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, HidingTheStickUnderTheThumbReleasesTheAxes) {
    w.input.pointerDown(0, {250, 450});
    w.frame();
    ASSERT_NE(w.input.movement(), glm::vec2(0.0f));
    joystick->gameObject().setActive(false);
    // No frame runs between hiding and this check, so hiding itself must release the axes.
    EXPECT_EQ(w.input.movement(), glm::vec2(0.0f));
    w.input.pointerMove(0, {300, 500});
    w.frame();
    EXPECT_EQ(w.input.movement(), glm::vec2(0.0f)) << "a hidden stick hears no drags";
    w.input.pointerUp(0, {300, 500});
    w.frame();
    joystick->gameObject().setActive(true);
    w.input.pointerDown(0, {250, 450});
    w.frame();
    EXPECT_NE(w.input.movement(), glm::vec2(0.0f)) << "the thumb lifted behind the hiding let go of it: a new press steers";
}

TEST_F(JoystickTest, KeysStillDriveWhileTheStickRests) {
    w.input.keyDown(Key::LeftArrow);
    w.frame();
    EXPECT_EQ(w.input.axis(Axis::Horizontal), -1.0f);
    // The stick alone gives 0.3 and the key -1. The one further from 0 wins; a sum would read
    // -0.7.
    w.input.pointerDown(0, {230, 500});
    w.frame();
    EXPECT_EQ(w.input.axis(Axis::Horizontal), -1.0f) << "the key is further from 0 than the stick";
}

} // namespace

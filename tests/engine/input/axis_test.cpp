// The Horizontal and Vertical axes from keys, the on-screen joystick, a gamepad and held values.
#include <initializer_list>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

struct KeysCase {
    std::initializer_list<Key> held;
    float horizontal, vertical;
};

TEST(Axes, FromKeys) {
    const KeysCase cases[] = {
        {{}, 0, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::D}, 1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{Key::A}, -1, 0},
        {{Key::UpArrow}, 0, 1},
        {{Key::W}, 0, 1},
        {{Key::DownArrow}, 0, -1},
        {{Key::S}, 0, -1},
        {{Key::A, Key::D}, 0, 0},
        {{Key::LeftArrow, Key::RightArrow}, 0, 0},
        {{Key::UpArrow, Key::S}, 0, 0},
        {{Key::W, Key::UpArrow}, 0, 1},
        {{Key::D, Key::W}, 1, 1},
        {{Key::Q, Key::E, Key::Space}, 0, 0},
    };
    for (const auto& c : cases) {
        Input input;
        for (Key k : c.held) input.keyDown(k);
        input.advanceFrame();
        EXPECT_EQ(input.axis(Axis::Horizontal), c.horizontal) << "keys held: " << c.held.size();
        EXPECT_EQ(input.axis(Axis::Vertical), c.vertical) << "keys held: " << c.held.size();
        EXPECT_EQ(input.movement(), glm::vec2(c.horizontal, c.vertical));
    }
}

TEST(Axes, ReleasedKeysLeaveTheAxisAtOnce) {
    Input input;
    input.keyDown(Key::RightArrow);
    input.advanceFrame();
    input.keyUp(Key::RightArrow);
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Horizontal), 0.0f);
}

struct MixCase {
    const char* what;
    std::optional<Key> key;
    glm::vec2 joystick;
    float horizontal, vertical;
    glm::vec2 gamepad{0.0f};
};

TEST(Axes, KeysAndJoystickTheLargerWins) {
    const MixCase cases[] = {
        {"joystick alone", std::nullopt, {0.3f, -0.6f}, 0.3f, -0.6f},
        {"a key over a half-pushed stick", Key::LeftArrow, {0.5f, 0.2f}, -1.0f, 0.2f},
        {"a resting stick does not mask a key", Key::W, {0.0f, 0.0f}, 0.0f, 1.0f},
        {"a full stick equals a key: the key stands", Key::D, {-1.0f, 0.0f}, 1.0f, 0.0f},
        {"a stick beyond 1 is clamped", std::nullopt, {3.0f, -2.0f}, 1.0f, -1.0f},
        {"gamepad alone", std::nullopt, {0.0f, 0.0f}, -0.4f, 0.8f, {-0.4f, 0.8f}},
        {"a gamepad over a smaller joystick", std::nullopt, {0.2f, 0.9f}, 0.7f, 0.9f, {0.7f, -0.5f}},
        {"a resting gamepad does not mask a key", Key::S, {0.0f, 0.0f}, 0.0f, -1.0f, {0.0f, 0.0f}},
        {"a gamepad beyond 1 is clamped", std::nullopt, {0.0f, 0.0f}, 1.0f, -1.0f, {4.0f, -4.0f}},
    };
    for (const auto& c : cases) {
        Input input;
        if (c.key) input.keyDown(*c.key);
        input.advanceFrame();
        input.setJoystick(c.joystick);
        input.setGamepad(c.gamepad);
        EXPECT_FLOAT_EQ(input.axis(Axis::Horizontal), c.horizontal) << c.what;
        EXPECT_FLOAT_EQ(input.axis(Axis::Vertical), c.vertical) << c.what;
    }
}

TEST(Axes, AHeldValueWinsUntilLetGo) {
    Input input;
    input.keyDown(Key::DownArrow);
    input.setJoystick({0.0f, -0.5f});
    ASSERT_TRUE(input.setAxisHold("Vertical", 1.0f));
    EXPECT_FLOAT_EQ(input.axis(Axis::Vertical), -0.5f) << "the stick alone: the key and the hold count from the next frame";
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Vertical), 1.0f);
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Vertical), 1.0f) << "held across frames";
    EXPECT_EQ(input.axis(Axis::Horizontal), 0.0f) << "the other axis is not held";

    ASSERT_TRUE(input.setAxisHold("Vertical", 0.0f));
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Vertical), 0.0f) << "a hold at 0 still masks the key";

    ASSERT_TRUE(input.setAxisHold("Vertical", -7.0f));
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Vertical), -1.0f) << "clamped";

    ASSERT_TRUE(input.setAxisHold("Vertical", std::nullopt));
    input.advanceFrame();
    EXPECT_EQ(input.axis(Axis::Vertical), -1.0f) << "the key again (the stick's -0.5 is smaller)";
    input.keyUp(Key::DownArrow);
    input.advanceFrame();
    EXPECT_FLOAT_EQ(input.axis(Axis::Vertical), -0.5f);
}

TEST(Axes, AnUnknownAxisNameIsAnErrorAndChangesNothing) {
    Log::setStderrEnabled(false);
    LogCapture log;
    Input input;
    EXPECT_FALSE(input.setAxisHold("Throttle", 1.0f));
    input.advanceFrame();
    EXPECT_TRUE(log.contains("\"Throttle\""));
    EXPECT_EQ(input.axis(Axis::Horizontal), 0.0f);
    EXPECT_EQ(input.axis(Axis::Vertical), 0.0f);
    Log::setStderrEnabled(true);
}

} // namespace

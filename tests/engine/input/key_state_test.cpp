// Keys across frames: went down, held and went up, as behaviours read them in their frame.
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// What is fed before a frame: "+" a key down, "-" a key up, in order.
using Feed = std::string;
// The frame's state of the key: 'D' went down, 'H' held, 'U' went up, '.' none of them.
std::string stateOf(const Input& input, Key key) {
    std::string s;
    s += input.keyWentDown(key) ? 'D' : '.';
    s += input.keyHeld(key) ? 'H' : '.';
    s += input.keyWentUp(key) ? 'U' : '.';
    return s;
}

struct KeyCase {
    const char* what;
    std::vector<Feed> frames;
    std::vector<std::string> expected;
};

TEST(KeyState, AcrossFrames) {
    const KeyCase cases[] = {
        {"press, hold, release", {"+", "", "-", ""}, {"DH.", ".H.", "..U", "..."}},
        {"press and release in one frame count as both", {"+-", ""}, {"D.U", "..."}},
        {"auto-repeat downs are not new presses", {"+", "+", "+-"}, {"DH.", ".H.", "..U"}},
        {"release and press again in one frame", {"+", "-+", ""}, {"DH.", "DHU", ".H."}},
        {"an up without a down is nothing", {"-", ""}, {"...", "..."}},
        {"tap, tap", {"+-", "+-"}, {"D.U", "D.U"}},
    };
    for (const auto& c : cases) {
        Input input;
        std::vector<std::string> seen;
        for (const Feed& f : c.frames) {
            for (char op : f) op == '+' ? input.keyDown(Key::Space) : input.keyUp(Key::Space);
            input.advanceFrame();
            seen.push_back(stateOf(input, Key::Space));
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(KeyState, KeysAreIndependent) {
    Input input;
    input.keyDown(Key::Q);
    input.keyDown(Key::E);
    input.advanceFrame();
    input.keyUp(Key::Q);
    input.advanceFrame();
    EXPECT_EQ(stateOf(input, Key::Q), "..U");
    EXPECT_EQ(stateOf(input, Key::E), ".H.");
    EXPECT_EQ(stateOf(input, Key::Escape), "...");
}

struct KeyReader : Behaviour {
    std::vector<std::string>* seen = nullptr;
    void update() override { seen->push_back(stateOf(*engine().service<Input>(), Key::Escape)); }
    void lateUpdate() override { seen->push_back(stateOf(*engine().service<Input>(), Key::Escape)); }
};

TEST(KeyState, EveryCallbackOfAFrameSeesTheSameKeysAndFeedsWaitForTheNextFrame) {
    Input input; // outlives the world
    TestWorld world;
    world.engine.setService<Input>(&input);
    world.engine.addModule(input);
    std::vector<std::string> seen;
    world.object("Reader").addComponent<KeyReader>().seen = &seen;
    world.frame();
    seen.clear();

    input.keyDown(Key::Escape);
    EXPECT_FALSE(input.keyWentDown(Key::Escape)) << "a fed key counts from the next frame on";
    world.frame();
    world.frame();
    EXPECT_THAT(seen, ::testing::ElementsAre("DH.", "DH.", ".H.", ".H."));
}

// Events from a file are checked where they are read; Input still drops one it cannot hold, with a line,
// rather than index past its tables.
TEST(KeyState, AnEventOutsideTheInputTablesIsDroppedWithALine) {
    const InputEvent bad[] = {
        {.type = InputEventType::KeyDown, .key = static_cast<Key>(100000000)},
        {.type = InputEventType::KeyUp, .key = static_cast<Key>(-1)},
        {.type = InputEventType::AxisHold, .axis = static_cast<Axis>(7), .value = 1.0f},
        {.type = InputEventType::AxisRelease, .axis = static_cast<Axis>(-2)},
        {.type = static_cast<InputEventType>(42)},
        {.type = InputEventType::PointerDown, .position = {std::numeric_limits<float>::infinity(), 0.0f}},
        {.type = InputEventType::AxisHold, .value = std::numeric_limits<float>::quiet_NaN()},
    };
    Input input;
    LogCapture log;
    Log::setStderrEnabled(false);
    for (const InputEvent& e : bad) input.feed(e);
    input.advanceFrame();
    Log::setStderrEnabled(true);
    EXPECT_EQ(log.lines().size(), std::size(bad));
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_EQ(input.axis(Axis::Horizontal), 0.0f);
}

} // namespace

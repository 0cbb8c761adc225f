// Pointers fed between frames: this frame's events in order and the pointers down afterwards.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace engine;

namespace {

using Type = PointerEvent::Type;

struct Seen {
    Type type;
    int id;
    glm::vec2 position;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> eventsOf(const Input& input) {
    std::vector<Seen> seen;
    for (const auto& e : input.pointerEvents()) seen.push_back({e.type, e.pointerId, e.position});
    return seen;
}

TEST(PointerInput, SeveralPointersInFeedingOrder) {
    Input input;
    input.pointerDown(1, {10, 10});
    input.pointerDown(2, {500, 300});
    input.pointerMove(1, {20, 15});
    input.advanceFrame();
    EXPECT_EQ(eventsOf(input), (std::vector<Seen>{{Type::Down, 1, {10, 10}}, {Type::Down, 2, {500, 300}}, {Type::Move, 1, {20, 15}}}));
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[0].position, glm::vec2(20, 15));

    input.pointerUp(2, {505, 300});
    input.advanceFrame();
    EXPECT_EQ(eventsOf(input), (std::vector<Seen>{{Type::Up, 2, {505, 300}}}));
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, 1);

    input.advanceFrame();
    EXPECT_TRUE(input.pointerEvents().empty()) << "events last one frame";
    EXPECT_EQ(input.pointers().size(), 1u) << "a pointer stays down until lifted";
}

TEST(PointerInput, MovesAndUpsOfPointersNotDownAreDroppedAndARepeatedDownIsAMove) {
    Input input;
    input.pointerMove(0, {5, 5});
    input.pointerUp(3, {5, 5});
    input.pointerDown(4, {1, 1});
    input.pointerDown(4, {2, 2});
    input.advanceFrame();
    EXPECT_EQ(eventsOf(input), (std::vector<Seen>{{Type::Down, 4, {1, 1}}, {Type::Move, 4, {2, 2}}}));
}

TEST(PointerInput, TheFeedObserverSeesEverythingAsItIsFed) {
    Input input;
    std::vector<InputEvent> recorded;
    input.setFeedObserver([&](const InputEvent& e) { recorded.push_back(e); });
    input.keyDown(Key::Q);
    input.pointerDown(7, {3, 4});
    input.setAxisHold("Horizontal", -0.5f);
    input.setAxisHold("Horizontal", std::nullopt);
    EXPECT_EQ(recorded, (std::vector<InputEvent>{
                            {.type = InputEventType::KeyDown, .key = Key::Q},
                            {.type = InputEventType::PointerDown, .pointerId = 7, .position = {3, 4}},
                            {.type = InputEventType::AxisHold, .axis = Axis::Horizontal, .value = -0.5f},
                            {.type = InputEventType::AxisRelease, .axis = Axis::Horizontal},
                        }));

    Input replay;
    for (const auto& e : recorded) replay.feed(e);
    replay.advanceFrame();
    EXPECT_TRUE(replay.keyWentDown(Key::Q)) << "feeding the recording back gives the same frame";
    EXPECT_EQ(replay.pointers().size(), 1u);
}

} // namespace

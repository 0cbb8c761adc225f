#pragma once
// Input: the keys, axes and pointers of this frame, and the stage-2 module that makes them. Whatever is
// fed between frames (by the window loop, an input script or a replay) becomes this frame's state in
// beginFrame, so every behaviour of a frame sees the same keys. Install it before the UI module:
//     engine.setService<Input>(&input); engine.addModule(input);
// and keep it alive as long as that engine (a joystick releasing its axis at teardown still calls it).
// Reading the window system and drawing the pointer belong to the window front end.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/input/axis.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

class Input final : public EngineModule {
public:
    // ---- Feeding, between frames ----
    void keyDown(Key key) { feed({.type = InputEventType::KeyDown, .key = key}); }
    void keyUp(Key key) { feed({.type = InputEventType::KeyUp, .key = key}); }
    void pointerDown(int id, glm::vec2 position) { feed({.type = InputEventType::PointerDown, .pointerId = id, .position = position}); }
    void pointerMove(int id, glm::vec2 position) { feed({.type = InputEventType::PointerMove, .pointerId = id, .position = position}); }
    void pointerUp(int id, glm::vec2 position) { feed({.type = InputEventType::PointerUp, .pointerId = id, .position = position}); }
    // Holds the axis at `value` (over keys and joystick) until changed; nothing lets it go. An unknown
    // axis name writes an error line and returns false.
    bool setAxisHold(std::string_view axisName, std::optional<float> value);
    void feed(const InputEvent& event);
    // Sees every event as it is fed, for recordings; an empty function stops it.
    void setFeedObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

    // ---- This frame's keys ----
    bool keyWentDown(Key key) const { return state(key).wentDown; }
    bool keyHeld(Key key) const { return state(key).held; }
    bool keyWentUp(Key key) const { return state(key).wentUp; }

    // ---- Axes, -1..1 ----
    // A held value wins; otherwise keys (arrows and A/D, W/S), the on-screen joystick and a gamepad,
    // whichever is furthest from 0, so a stick at rest never masks the keyboard. Right and up are positive.
    float axis(Axis axis) const;
    // Both axes as (Horizontal, Vertical): the character's movement input.
    glm::vec2 movement() const { return {axis(Axis::Horizontal), axis(Axis::Vertical)}; }
    // Written by the on-screen joystick when its thumb moves; read at once, not at the next frame.
    void setJoystick(glm::vec2 value);
    glm::vec2 joystick() const { return joystick_; }
    // Written by the window front end from a game controller: (Horizontal, Vertical) in -1..1.
    void setGamepad(glm::vec2 value);
    // The controller's right stick, (right, down) in -1..1: the on-foot camera turns with it.
    void setGamepadLook(glm::vec2 value);
    glm::vec2 gamepadLook() const { return gamepadLook_; }

    // ---- Pointers ----
    // The pointer events of this frame in feeding order; the UI dispatches them.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    // The pointers down after this frame's events.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // Whether the window shows the mouse pointer; the Escape handler shows it before it quits.
    bool pointerVisible() const { return pointerVisible_; }
    void setPointerVisible(bool visible) { pointerVisible_ = visible; }

    // Stage 2: turns what was fed since the last frame into this frame's state.
    void beginFrame(Engine&) override { advanceFrame(); }
    void advanceFrame();

private:
    struct KeyState {
        bool held = false, wentDown = false, wentUp = false;
    };
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::V) + 1; // the last key of the enum

    const KeyState& state(Key key) const { return keys_[static_cast<size_t>(key)]; }
    KeyState& state(Key key) { return keys_[static_cast<size_t>(key)]; }
    float keyAxis(Axis axis) const;
    void apply(const InputEvent& event);
    void applyPointer(PointerEvent::Type type, int id, glm::vec2 position);

    std::vector<InputEvent> fed_;
    std::function<void(const InputEvent&)> observer_;
    std::array<KeyState, kKeyCount> keys_{};
    std::array<std::optional<float>, 2> holds_{};
    glm::vec2 joystick_{0.0f};
    glm::vec2 gamepad_{0.0f};
    glm::vec2 gamepadLook_{0.0f};
    std::vector<PointerEvent> frameEvents_;
    std::vector<Pointer> pointers_;
    bool pointerVisible_ = true;
};

} // namespace engine

/*
 * Turns fed events into the key, pointer and axis state that the game reads during a frame. feed()
 * validates an event, queues it in fed_ and shows it to the observer; advanceFrame() later drains
 * the queue through apply(), which updates keys_, holds_ and, by way of applyPointer(), the
 * pointer lists. The joystick and gamepad values bypass the queue and are stored at once. axis()
 * combines all these sources each time it is asked.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }

// The last guard for events from files: readers refuse these first, with the file and the place.
const char* invalidReason(const InputEvent& e, size_t keyCount) {
    if (static_cast<int>(e.type) < 0 || e.type > InputEventType::AxisRelease) return "an unknown event type";
    // The cast to size_t turns a negative key into a huge number, so one comparison refuses both
    // ends. With V as the last key there are 29, and the highest index accepted is 28. This check
    // is what allows state() to index without one.
    if ((e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp) && static_cast<size_t>(e.key) >= keyCount)
        return "a key outside the key list";
    if ((e.type == InputEventType::AxisHold || e.type == InputEventType::AxisRelease) &&
        static_cast<size_t>(e.axis) > static_cast<size_t>(Axis::Vertical))
        return "an axis other than Horizontal or Vertical";
    // NaN would pass through std::clamp unchanged, so it has to be stopped here. All three numbers
    // are checked for every event type, even those that do not use them.
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || !std::isfinite(e.value)) return "a number that is not finite";
    return nullptr;
}
} // namespace

bool Input::setAxisHold(std::string_view axisName, std::optional<float> value) {
    std::optional<Axis> axis = axisFromName(axisName);
    if (!axis) {
        Log::error("no input axis is named \"" + std::string(axisName) + "\"; expected \"Horizontal\" or \"Vertical\"");
        return false;
    }
    // An empty optional is the way to let go: keys and sticks count again from the next
    // advanceFrame().
    if (value)
        feed({.type = InputEventType::AxisHold, .axis = *axis, .value = *value});
    else
        feed({.type = InputEventType::AxisRelease, .axis = *axis});
    return true;
}

void Input::feed(const InputEvent& event) {
    if (const char* reason = invalidReason(event, kKeyCount)) {
        Log::error(std::string("input: an event with ") + reason + " was dropped");
        return;
    }
    // Refused events have returned by now, so the observer sees just what will be applied. Queuing
    // comes first, so an event fed from inside the observer lands after this one.
    fed_.push_back(event);
    if (observer_) observer_(event);
}

void Input::advanceFrame() {
    // The edges last one frame, while `held` carries over until a KeyUp. A press and release fed
    // in the same frame leave wentDown and wentUp both true and held false, so a quick tap is not
    // lost.
    for (auto& k : keys_) k.wentDown = k.wentUp = false;
    frameEvents_.clear();
    // Moved out first: an observer or a handler may feed the next frame's events meanwhile.
    std::vector<InputEvent> events = std::exchange(fed_, {});
    for (const InputEvent& e : events) apply(e);
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::KeyDown: {
        KeyState& k = state(e.key);
        // A key already held is the window system's auto-repeat, not a new press.
        if (!k.held) k.wentDown = true;
        k.held = true;
        break;
    }
    case InputEventType::KeyUp: {
        KeyState& k = state(e.key);
        // An up for a key that was not held makes no edge.
        if (k.held) k.wentUp = true;
        k.held = false;
        break;
    }
    case InputEventType::PointerDown: applyPointer(PointerEvent::Type::Down, e.pointerId, e.position); break;
    case InputEventType::PointerMove: applyPointer(PointerEvent::Type::Move, e.pointerId, e.position); break;
    case InputEventType::PointerUp: applyPointer(PointerEvent::Type::Up, e.pointerId, e.position); break;
    case InputEventType::AxisHold: holds_[static_cast<size_t>(e.axis)] = clampUnit(e.value); break;
    case InputEventType::AxisRelease: holds_[static_cast<size_t>(e.axis)].reset(); break;
    }
}

void Input::applyPointer(PointerEvent::Type type, int id, glm::vec2 position) {
    auto down = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    const bool isDown = down != pointers_.end();
    // A down for a pointer already down is a move, and a move or up of a pointer that is not down
    // (the mouse hovering, or a press that began before the window had focus) reaches no control.
    if (type == PointerEvent::Type::Down && isDown) type = PointerEvent::Type::Move;
    if (type != PointerEvent::Type::Down && !isDown) return;

    // `down` is valid for Move and Up, since the return above has dropped those without a match.
    // push_back and erase invalidate it, so it is not used after the switch.
    switch (type) {
    case PointerEvent::Type::Down: pointers_.push_back({id, position}); break;
    case PointerEvent::Type::Move: down->position = position; break;
    case PointerEvent::Type::Up: pointers_.erase(down); break;
    }
    // Records the type as rewritten above, so a repeated Down appears as a Move. An Up keeps its
    // position here although the pointer has left pointers_.
    frameEvents_.push_back({type, id, position});
}

float Input::keyAxis(Axis axis) const {
    auto held = [&](Key a, Key b) { return keyHeld(a) || keyHeld(b); };
    float positive = 0.0f, negative = 0.0f;
    if (axis == Axis::Horizontal) {
        positive = held(Key::RightArrow, Key::D) ? 1.0f : 0.0f;
        negative = held(Key::LeftArrow, Key::A) ? 1.0f : 0.0f;
    } else {
        positive = held(Key::UpArrow, Key::W) ? 1.0f : 0.0f;
        negative = held(Key::DownArrow, Key::S) ? 1.0f : 0.0f;
    }
    // Opposite keys cancel out: D and A together give 1 - 1 = 0.
    return positive - negative;
}

float Input::axis(Axis axis) const {
    // Tests whether a hold exists, not its value, so an axis held at 0 stays at 0 whatever the
    // keys say.
    if (const auto& hold = holds_[static_cast<size_t>(axis)]) return *hold;
    const float keys = keyAxis(axis);
    const float stick = axis == Axis::Horizontal ? joystick_.x : joystick_.y;
    const float pad = axis == Axis::Horizontal ? gamepad_.x : gamepad_.y;
    // Strict comparisons leave ties to the earlier source: keys, then joystick, then gamepad. With
    // no keys, stick -0.5 and pad 0.3, touch becomes -0.5 and the pad loses, giving -0.5. With D
    // held and the stick at -1, the sizes are equal and the result is 1.
    const float touch = std::abs(stick) > std::abs(keys) ? stick : keys;
    return std::abs(pad) > std::abs(touch) ? pad : touch;
}

// Each component is clamped on its own, so a full diagonal such as (1, 1) stays as it is and is
// not scaled to length 1.
void Input::setJoystick(glm::vec2 value) { joystick_ = {clampUnit(value.x), clampUnit(value.y)}; }

void Input::setGamepad(glm::vec2 value) { gamepad_ = {clampUnit(value.x), clampUnit(value.y)}; }
void Input::setGamepadLook(glm::vec2 value) { gamepadLook_ = {clampUnit(value.x), clampUnit(value.y)}; }

} // namespace engine

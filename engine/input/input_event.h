#pragma once
// One thing fed to Input between frames: a key going down or up, a pointer going down, moving or up,
// or an axis held at a value or let go. The window loop, input scripts and replays all feed these;
// a recorder observes them (Input::setFeedObserver) and a replay feeds the same list back.

#include <glm/vec2.hpp>

#include "engine/input/axis.h"
#include "engine/input/key.h"

namespace engine {

enum class InputEventType { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, AxisHold, AxisRelease };

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    Key key = Key::Escape;         // KeyDown, KeyUp
    int pointerId = 0;             // Pointer*: the mouse is 0, fingers as the window system numbers them
    glm::vec2 position{0.0f};      // Pointer*: window pixels, origin top left, y down
    Axis axis = Axis::Horizontal;  // AxisHold, AxisRelease
    float value = 0.0f;            // AxisHold, clamped to -1..1 when applied
    bool operator==(const InputEvent&) const = default;
};

// What happened to one pointer during a frame, in the order it was fed.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

// A pointer that is down at the end of the frame's input stage.
struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
};

} // namespace engine

#pragma once
// PointerControl: a component that handles pointer presses. A press goes to the topmost object under
// the pointer that catches pointers and from there up to the nearest enabled PointerControl (that
// object or an ancestor); see pointer_routing.h. Button and Joystick are the engine's controls.

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

namespace engine {

struct PointerPress {
    int pointerId = 0;
    glm::vec2 position{0.0f};      // where the pointer is now, window pixels
    glm::vec2 pressPosition{0.0f}; // where it went down
};

class PointerControl : public Behaviour {
public:
    // A control that does not accept presses still takes them, so they stop here, as a greyed-out
    // button stops a finger without doing anything.
    virtual bool acceptsPresses() const { return true; }

    // The dispatcher calls down on the press, drag for each move of that pointer while the control is
    // shown and enabled, up when it is lifted (wherever it is then, and even when the control has been
    // hidden or disabled since, so that every hold ends), and click after up when the pointer was
    // lifted over this same control, still shown.
    virtual void pointerDown(const PointerPress&) {}
    virtual void pointerDrag(const PointerPress&) {}
    virtual void pointerUp(const PointerPress&) {}
    virtual void click(const PointerPress&) {}
};

} // namespace engine

#pragma once
// Pointer routing: which control a press at a window point reaches. The topmost shown object there
// that catches pointers (an image, a text that asks for it, a control) takes the press, and it goes
// from there up to the nearest enabled control, so a lock overlay on a button passes its press on to
// the button. A control that is hidden, covered or not interactable does not get it, as under a finger.
// Input scripts aim their clicks with checkPress, so that a click that cannot land says why.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_control.h"

namespace engine {

struct HitResult {
    GameObject* hit = nullptr;         // the topmost object catching pointers at the point, or nullptr
    PointerControl* control = nullptr; // the enabled control on it or its nearest ancestor, or nullptr
    // True when a control is there and takes the press.
    bool reachesControl() const { return control && control->acceptsPresses(); }
};

// Points outside the window hit nothing.
HitResult hitTestElements(const std::vector<UiElement>& elements, glm::vec2 windowSize, glm::vec2 point);
// The same on the engine's current UI, at its Ui service's window size.
HitResult hitTest(Engine& engine, glm::vec2 point);

enum class PressOutcome {
    Reaches,         // a press at the point lands on the object (or something of its own) and a control takes it
    Hidden,          // the object, an ancestor or its canvas is switched off
    NotOnCanvas,     // no canvas above the object, so it has no place on the window
    OffScreen,       // the object's centre lies outside the window
    Covered,         // something else lies on top at that point
    NothingThere,    // nothing catches pointers at the point
    NoControl,       // what lies there belongs to no enabled control
    NotInteractable, // the control there does not take presses
};

struct PressCheck {
    PressOutcome outcome = PressOutcome::NothingThere;
    glm::vec2 point{0.0f}; // the centre of the object's window rectangle
    HitResult hit;         // what a press at `point` hits
    std::string reason;    // one line naming the objects, "" when it reaches
    bool reaches() const { return outcome == PressOutcome::Reaches; }
};

// Whether a press at the centre of `object` reaches it, and if not, why.
PressCheck checkPress(Engine& engine, const GameObject& object);

} // namespace engine

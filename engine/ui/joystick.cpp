/*
 * Turns one pointer's position into a stick value and a knob offset. A press claims the stick for
 * its pointer id, and moves and lifts from other ids are ignored until release clears it. Both
 * follow and release end in show, so value, knob and Input change together.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/io/type_registry.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine {

void Joystick::pointerDown(const PointerPress& press) {
    if (thumb_) return;
    thumb_ = press.pointerId;
    follow(press.position);
}

void Joystick::pointerDrag(const PointerPress& press) {
    if (thumb_ == press.pointerId) follow(press.position);
}

void Joystick::pointerUp(const PointerPress& press) {
    if (thumb_ == press.pointerId) release();
}

void Joystick::follow(glm::vec2 position) {
    const std::optional<RectLayout> layout = layoutOf(gameObject(), screenOf(engine()));
    if (!layout) return;
    const glm::vec2 size = layout->rect.size();
    const float radius = std::min(size.x, size.y) * 0.5f;
    if (radius <= 0.0f) return;
    glm::vec2 reach = (position - layout->rect.centre()) / radius; // y down, as on the window
    const float length = glm::length(reach);
    if (length > 1.0f) reach /= length;
    // Taken before the dead zone, so the knob still follows a thumb whose value counts as 0. With
    // a radius of 100 pixels and 2 pixels per unit, a thumb 150 pixels to the right is clamped to
    // 1 and moves the knob 50 units.
    const glm::vec2 knob = reach * radius / layout->pixelsPerUnit;
    if (glm::length(reach) < deadZone) reach = glm::vec2(0.0f);
    show({reach.x, -reach.y}, knob);
}

void Joystick::release() {
    thumb_.reset();
    show(glm::vec2(0.0f), glm::vec2(0.0f));
}

void Joystick::show(glm::vec2 value, glm::vec2 handleOffset) {
    value_ = value;
    if (handle)
        if (auto* rt = handle->getComponent<RectTransform>()) rt->offset = handleOffset;
    if (Input* input = engine().service<Input>()) input->setJoystick(value_);
}

void Joystick::describe(engine::io::TypeBuilder<Joystick>& type) {
    SCENE_FIELDS(type, handle, deadZone);
}

} // namespace engine

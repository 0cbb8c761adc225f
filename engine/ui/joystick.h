#pragma once
// Joystick: the on-screen thumb stick. The first finger that lands on it steers it until lifted; its
// value is where that finger is from the stick's centre, the radius being half the stick's smaller
// side, right and up positive, at most 1 long. The value goes to Input as the joystick part of the
// "Horizontal" and "Vertical" axes and back to 0 on release or when the stick is hidden.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/io/describe.h"
#include "engine/ui/pointer_control.h"

namespace engine {

class Joystick final : public PointerControl {
public:
    static constexpr std::string_view kSceneName = "Joystick";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<Joystick>& type);

    // An optional knob (an object with a RectTransform) moved to follow the thumb, for the drawing.
    Ref<GameObject> handle;
    // Values shorter than this (0..1) count as 0, so a resting thumb does not creep.
    float deadZone = 0.0f;

    glm::vec2 value() const { return value_; }

    void pointerDown(const PointerPress& press) override;
    void pointerDrag(const PointerPress& press) override;
    void pointerUp(const PointerPress& press) override;
    void onDisable() override { release(); }

private:
    void follow(glm::vec2 position);
    void release();
    void show(glm::vec2 value, glm::vec2 handleOffset);

    glm::vec2 value_{0.0f};
    std::optional<int> thumb_; // the pointer that steers it
};

} // namespace engine

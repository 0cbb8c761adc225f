#pragma once
// Button: a pressable control with the calls a scene binds to it. A plain button binds onClick
// (down and up on the button); a hold control (the driving pedals, the steering buttons) binds
// onPointerDown and onPointerUp, which tell when a finger lands on it and when it is lifted; the
// lift reaches it even when the button was hidden or disabled meanwhile (behind the pause dialog).
// A button that is not interactable stops presses and calls nothing; a disabled Button component
// is no control at all, so presses pass on to a control above it. While a finger is on it, it looks
// pressed.

#include "engine/core/event.h"
#include "engine/io/type_registry.h"
#include "engine/ui/pointer_control.h"

namespace engine {

class Button final : public PointerControl {
public:
    static constexpr std::string_view kSceneName = "Button";
    // Its fields as scene files name them.
    static void describe(engine::io::TypeBuilder<Button>& type) {
        SCENE_FIELDS(type, interactable, onClick, onPointerDown, onPointerUp);
    }

    bool interactable = true;
    Event onClick;
    Event onPointerDown;
    Event onPointerUp;

    bool acceptsPresses() const override { return interactable; }
    void pointerDown(const PointerPress&) override {
        ++holds_;
        onPointerDown.invoke();
    }
    void pointerUp(const PointerPress&) override {
        holds_ = holds_ > 0 ? holds_ - 1 : 0;
        onPointerUp.invoke();
    }
    void click(const PointerPress&) override { onClick.invoke(); }
    // A hidden button draws let go of, so it does not come back looking pressed; the finger's lift
    // still reaches onPointerUp.
    void onDisable() override { holds_ = 0; }

    // Whether a pointer that went down on the button is still down: it draws pressed.
    bool held() const { return holds_ > 0; }

private:
    int holds_ = 0; // pointers down on it
};

} // namespace engine

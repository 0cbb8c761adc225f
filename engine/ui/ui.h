#pragma once
// Ui: the UI service and its stage-2 module. It knows the window size the canvases scale to (1280x720
// headless until the window front end sets it) and hands this frame's pointer events from Input to
// the controls: down to the control under the pointer, drags and up to the control that took the
// down (the up even when it has been hidden or disabled since), and a click when the pointer is lifted
// over that same control while it is still shown. Several pointers are followed
// at once. Install it after Input:
//     engine.setService<Ui>(&ui); engine.addModule(ui);
// Layout and hit testing live in layout.h and pointer_routing.h; drawing belongs to the front end.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/ui/pointer_control.h"
#include "engine/ui/screen.h"

namespace engine {

class Ui final : public EngineModule {
public:
    static constexpr glm::vec2 kHeadlessWindowSize{1280.0f, 720.0f};

    glm::vec2 windowSize() const { return windowSize_; }
    // A size without area writes an error line and keeps the old one.
    void setWindowSize(glm::vec2 pixels);
    // The insets the platform (or --safe-area) gives; the canvases lay out inside them.
    void setSafeArea(const SafeArea& insets) { safeArea_ = insets; }
    UiScreen screen() const { return {windowSize_, safeArea_}; }

    // Stage 2, after Input's: dispatches Input's pointer events of this frame, in order.
    void beginFrame(Engine& engine) override;
    void dispatch(Engine& engine, const PointerEvent& event);

private:
    // A pointer that went down on a control that took it.
    struct Press {
        int pointerId = 0;
        glm::vec2 pressPosition{0.0f};
        Ref<PointerControl> control{}; // the control that took the down
    };

    std::vector<Press> presses_;
    glm::vec2 windowSize_ = kHeadlessWindowSize;
    SafeArea safeArea_{};
};

// The window size of the engine's Ui service, or the headless size when none is installed.
glm::vec2 windowSizeOf(const Engine& engine);
// The screen of the engine's Ui service, safe area included; the headless window when none is installed.
UiScreen screenOf(const Engine& engine);

} // namespace engine

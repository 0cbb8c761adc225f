#include "engine/ui/ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_routing.h"

namespace engine {

namespace {
// A control only hears of a press while it can: hidden or disabled, it is out of the game.
bool live(const Ref<PointerControl>& control) { return control && control->isActiveAndEnabled(); }
} // namespace

void Ui::setWindowSize(glm::vec2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) {
        Log::error(fmt::format("a window of {}x{} pixels has no area; the UI keeps {}x{}", pixels.x, pixels.y, windowSize_.x, windowSize_.y));
        return;
    }
    windowSize_ = pixels;
}

void Ui::beginFrame(Engine& engine) {
    Input* input = engine.service<Input>();
    if (!input) return;
    // A copy: a handler may feed input, and Input's list only changes in its own beginFrame anyway.
    const std::vector<PointerEvent> events = input->pointerEvents();
    for (const PointerEvent& e : events) dispatch(engine, e);
}

void Ui::dispatch(Engine& engine, const PointerEvent& event) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == event.pointerId; });
    switch (event.type) {
    case PointerEvent::Type::Down: {
        if (press != presses_.end()) presses_.erase(press);
        const HitResult hit = hitTest(engine, event.position);
        if (!hit.reachesControl()) break;
        presses_.push_back({.pointerId = event.pointerId, .pressPosition = event.position, .control = hit.control});
        hit.control->pointerDown({event.pointerId, event.position, event.position});
        break;
    }
    case PointerEvent::Type::Move:
        if (press != presses_.end() && live(press->control)) press->control->pointerDrag({event.pointerId, event.position, press->pressPosition});
        break;
    case PointerEvent::Type::Up: {
        if (press == presses_.end()) break;
        const Press done = *press;
        presses_.erase(press);
        if (!done.control) break;
        const PointerPress where{event.pointerId, event.position, done.pressPosition};
        // The control that took the press hears its release even when it has been hidden or disabled
        // since, as a finger lifted off a phone does: a pedal must never stay held behind a dialog.
        done.control->pointerUp(where);
        // The up's own handlers may have hidden the control or covered it; the click sees the result.
        if (!live(done.control)) break;
        const HitResult hit = hitTest(engine, event.position);
        if (hit.control == done.control.get() && hit.reachesControl()) done.control->click(where);
        break;
    }
    }
}

glm::vec2 windowSizeOf(const Engine& engine) {
    const Ui* ui = engine.service<Ui>();
    return ui ? ui->windowSize() : Ui::kHeadlessWindowSize;
}

UiScreen screenOf(const Engine& engine) {
    const Ui* ui = engine.service<Ui>();
    return ui ? ui->screen() : UiScreen(Ui::kHeadlessWindowSize);
}

} // namespace engine

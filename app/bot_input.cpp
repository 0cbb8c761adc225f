/*
 * Feeds pointer, key and axis events to the engine's input. A press on a control goes through
 * checkPress first, and each press or drag takes a fresh id from nextPointerId_. tapped_ and axes_
 * remember what is held between frames, so that beforeFrame can end a key tap and releaseAxes
 * knows whether there is anything to let go.
 */
#include "app/bot_input.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_routing.h"
#include "engine/ui/ui.h"

namespace app {

void BotInput::beforeFrame() {
    if (tapped_) input_.keyUp(*tapped_);
    tapped_.reset();
}

bool BotInput::tap(const engine::GameObject& control) {
    const engine::PressCheck check = engine::checkPress(engine_, control);
    if (!check.reaches()) return false;
    const int id = nextPointerId_++;
    input_.pointerDown(id, check.point);
    input_.pointerUp(id, check.point);
    return true;
}

// The caller has to keep the id and hand it to lift, as nothing here remembers which fingers are
// down.
std::optional<int> BotInput::holdDown(const engine::GameObject& control) {
    const engine::PressCheck check = engine::checkPress(engine_, control);
    if (!check.reaches()) return std::nullopt;
    const int id = nextPointerId_++;
    input_.pointerDown(id, check.point);
    return id;
}

void BotInput::lift(int id, const engine::GameObject* control) {
    input_.pointerUp(id, control ? engine::checkPress(engine_, *control).point : glm::vec2(-1.0f));
}

void BotInput::drag(glm::vec2 from, glm::vec2 to) {
    const int id = nextPointerId_++;
    input_.pointerDown(id, from);
    input_.pointerMove(id, to);
    input_.pointerUp(id, to);
}

void BotInput::tapKey(engine::Key key) {
    // There is one slot for a tapped key, so a second tap in the same frame lifts the first key
    // before its record is overwritten.
    if (tapped_) input_.keyUp(*tapped_);
    input_.keyDown(key);
    tapped_ = key;
}

void BotInput::holdAxes(glm::vec2 value) {
    // A stick worked out from unit vectors can come out a rounding error past its end, which no stick
    // (and no recording of one) reaches.
    value = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    // NAN differs from every number, so the first hold feeds both axes. After (1, 0), a hold at
    // (1, 1) feeds just Vertical.
    const glm::vec2 was = axes_.value_or(glm::vec2(NAN));
    if (value.x != was.x)
        input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Horizontal, .value = value.x});
    if (value.y != was.y)
        input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Vertical, .value = value.y});
    axes_ = value;
}

void BotInput::releaseAxes() {
    if (!axes_) return;
    input_.feed({.type = engine::InputEventType::AxisRelease, .axis = engine::Axis::Horizontal});
    input_.feed({.type = engine::InputEventType::AxisRelease, .axis = engine::Axis::Vertical});
    axes_.reset();
}

bool BotInput::dragLook(float pixels) {
    const glm::vec2 window = engine::windowSizeOf(engine_);
    // The middle of the right half, a little above or below when the HUD has something there.
    for (float y : {0.4f, 0.3f, 0.5f, 0.2f}) {
        const glm::vec2 from(window.x * 0.75f, window.y * y);
        // Skips a spot with something under it, which the drag would press. In a 1280 by 720
        // window the first spot tried is (960, 288).
        if (engine::hitTest(engine_, from).hit) continue;
        drag(from, from + glm::vec2(pixels, 0.0f));
        return true;
    }
    return false;
}

} // namespace app

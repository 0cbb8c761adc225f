#include "app/bot/bot_input.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_routing.h"
#include "engine/ui/ui.h"

namespace app {

namespace {

// The HUD button a player taps for what the keyboard does with `key`.
const char* handlerFor(engine::Key key) {
    switch (key) {
    case engine::Key::Space: return "JumpButton";
    case engine::Key::LeftShift: return "SprintButton";
    case engine::Key::C: return "RollButton";
    case engine::Key::E: return "ActionButton";
    case engine::Key::F: return "FireButton";
    case engine::Key::R: return "ReloadButton";
    case engine::Key::Tab: return "LockOnButton";
    default: return nullptr;
    }
}

// The first shown button of the scene bound to `handler`.
const engine::GameObject* buttonBoundTo(engine::Engine& engine, const std::string& handler) {
    for (const engine::Button* button : engine.activeScene().findAll<engine::Button>()) {
        // An object's first button is the one a finger presses.
        if (!button->enabled() || button->gameObject().getComponent<engine::Button>() != button) continue;
        for (const auto& call : button->onClick.calls())
            if (call.handler == handler) return &button->gameObject();
    }
    return nullptr;
}

engine::GameObject* shownStick(engine::Engine& engine) {
    for (auto* stick : engine.activeScene().findAll<engine::Joystick>())
        if (stick->isActiveAndEnabled()) return &stick->gameObject();
    return nullptr;
}

} // namespace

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

bool BotInput::tapButtonFor(engine::Key key) {
    const char* handler = handlerFor(key);
    const engine::GameObject* button = handler ? buttonBoundTo(engine_, handler) : nullptr;
    if (button && tap(*button)) return true;
    if (touchError_.empty())
        touchError_ = button ? button->path() + " took no tap" : "no shown button does what " + std::string(engine::keyName(key)) + " does";
    return false;
}

void BotInput::tapKey(engine::Key key) {
    if (touchOnly_) {
        tapButtonFor(key);
        return;
    }
    if (tapped_) input_.keyUp(*tapped_);
    input_.keyDown(key);
    tapped_ = key;
}

void BotInput::holdAxes(glm::vec2 value) {
    // A stick worked out from unit vectors can come out a rounding error past its end, which no stick
    // (and no recording of one) reaches.
    value = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (touchOnly_) {
        holdStick(value);
        return;
    }
    const glm::vec2 was = axes_.value_or(glm::vec2(NAN));
    if (value.x != was.x)
        input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Horizontal, .value = value.x});
    if (value.y != was.y)
        input_.feed({.type = engine::InputEventType::AxisHold, .axis = engine::Axis::Vertical, .value = value.y});
    axes_ = value;
}

void BotInput::holdStick(glm::vec2 value) {
    // A stick hidden under a dialog let go of the thumb; a new one goes down when it shows again.
    if (thumb_ && !(thumb_->stick && thumb_->stick->activeInHierarchy())) liftStick();
    if (!thumb_) {
        if (value == glm::vec2(0.0f)) return;
        engine::GameObject* stick = shownStick(engine_);
        std::optional<int> id = stick ? holdDown(*stick) : std::nullopt;
        if (!id) {
            if (touchError_.empty()) touchError_ = stick ? stick->path() + " took no thumb" : "no thumb stick is shown";
            return;
        }
        thumb_ = Thumb{*id, engine::Ref<engine::GameObject>(stick)};
    }
    const std::optional<engine::RectLayout> layout = engine::layoutOf(*thumb_->stick, engine::screenOf(engine_));
    if (!layout) return;
    const float radius = std::min(layout->rect.size().x, layout->rect.size().y) * 0.5f;
    // Up the screen is forward; the stick reads the thumb's place against its radius.
    input_.pointerMove(thumb_->id, layout->rect.centre() + glm::vec2(value.x, -value.y) * radius);
}

void BotInput::liftStick() {
    if (!thumb_) return;
    input_.pointerUp(thumb_->id, glm::vec2(-1.0f));
    thumb_.reset();
}

void BotInput::releaseAxes() {
    if (touchOnly_) {
        liftStick();
        return;
    }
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
        if (engine::hitTest(engine_, from).hit) continue;
        drag(from, from + glm::vec2(pixels, 0.0f));
        return true;
    }
    return false;
}

} // namespace app

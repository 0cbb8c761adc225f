/*
 * Translates SDL events into calls on the engine's Input. The event loop passes events to handle,
 * which turns the keyboard and controller buttons into the same engine keys, and the mouse and
 * fingers into numbered pointers: 0 is the mouse, fingers count from 1. Stick and trigger readings
 * are remembered by axis, because an event brings one of them while Input is given them combined.
 * lifecycleEventOf stands apart: it keeps no state and only sorts an event for the loop to act on.
 */
#include "app/window/window_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

// Scancodes name a key's place, not its letter, so W, A, S and D stay together on other keyboard
// layouts.
std::optional<engine::Key> keyOf(SDL_Scancode code) {
    using engine::Key;
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape; // a phone's back key is the game's Escape
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_1: return Key::Alpha1;
    case SDL_SCANCODE_2: return Key::Alpha2;
    case SDL_SCANCODE_3: return Key::Alpha3;
    case SDL_SCANCODE_4: return Key::Alpha4;
    case SDL_SCANCODE_5: return Key::Alpha5;
    case SDL_SCANCODE_6: return Key::Alpha6;
    case SDL_SCANCODE_7: return Key::Alpha7;
    case SDL_SCANCODE_8: return Key::Alpha8;
    case SDL_SCANCODE_9: return Key::Alpha9;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    case SDL_SCANCODE_V: return Key::V;
    default: return std::nullopt;
    }
}

// Shifting a 32-bit value by 32 or more is undefined, so such a button gets no bit, and handle
// then starts no press for it.
std::uint32_t buttonBit(Uint8 button) { return button < 32 ? 1u << button : 0u; }

// The raw range reaches -32768, which divides to slightly less than -1; the clamp cuts that off.
float unit(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

float outsideDeadZone(float value) {
    constexpr float kDeadZone = 0.15f;
    if (std::abs(value) < kDeadZone) return 0.0f;
    // Rescaled so that the value grows from 0 at the zone's edge instead of jumping to 0.15: 0.575
    // gives 0.5, and 1 stays 1.
    return std::copysign((std::abs(value) - kDeadZone) / (1.0f - kDeadZone), value);
}

} // namespace

glm::vec2 gamepadAxes(Sint16 leftX, Sint16 leftY, Sint16 leftTrigger, Sint16 rightTrigger) {
    // Right minus left: both pulled fully cancel out to 0.
    const float triggers = unit(rightTrigger) - unit(leftTrigger);
    // SDL's stick y grows downward; forward is up.
    const float stick = -outsideDeadZone(unit(leftY));
    // The stronger of stick and triggers wins rather than their sum, so the result stays within -1
    // to 1: stick 0.4 against triggers -1 gives -1. On a tie the triggers win.
    return {outsideDeadZone(unit(leftX)), std::abs(stick) > std::abs(triggers) ? stick : triggers};
}

std::optional<engine::Key> keyOfControllerButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return engine::Key::Space;
    case SDL_CONTROLLER_BUTTON_B: return engine::Key::C;
    case SDL_CONTROLLER_BUTTON_X: return engine::Key::E;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return engine::Key::LeftShift;
    case SDL_CONTROLLER_BUTTON_BACK: return engine::Key::Escape;
    default: return std::nullopt;
    }
}

// Minimizing a window may also take its focus, so one change can be reported twice; AppLifecycle
// ignores the repeat.
LifecycleEvent lifecycleEventOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return LifecycleEvent::Background;
    case SDL_APP_DIDENTERFOREGROUND: return LifecycleEvent::Foreground;
    case SDL_APP_LOWMEMORY: return LifecycleEvent::LowMemory;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: return LifecycleEvent::Background;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: return LifecycleEvent::Foreground;
        default: return LifecycleEvent::None;
        }
    default: return LifecycleEvent::None;
    }
}

// Closes the controllers still plugged in. This must happen before SDL quits, which holds because
// GameWindow::run keeps the WindowInput as a local.
WindowInput::~WindowInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void WindowInput::controllerAxis(const SDL_ControllerAxisEvent& event) {
    controllerAxes_[event.axis] = event.value;
    auto value = [&](SDL_GameControllerAxis axis) {
        // An axis that has not moved yet has no entry and reads as centred.
        auto it = controllerAxes_.find(static_cast<Uint8>(axis));
        return it == controllerAxes_.end() ? Sint16{0} : it->second;
    };
    input_.setGamepad(gamepadAxes(value(SDL_CONTROLLER_AXIS_LEFTX), value(SDL_CONTROLLER_AXIS_LEFTY),
                                  value(SDL_CONTROLLER_AXIS_TRIGGERLEFT), value(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    // Unlike the left stick, y keeps SDL's sign here: down is positive.
    input_.setGamepadLook({outsideDeadZone(unit(value(SDL_CONTROLLER_AXIS_RIGHTX))), outsideDeadZone(unit(value(SDL_CONTROLLER_AXIS_RIGHTY)))});
}

// A finger keeps its id until it lifts. With 1 and 3 held, a new finger gets 2.
int WindowInput::pointerOfFinger(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The lowest id no finger holds, so ids stay small however many touches a session has.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void WindowInput::handle(const SDL_Event& event, glm::vec2 windowSize) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system repeats a held key; only the first press counts.
        if (event.key.repeat) return;
        const auto key = keyOf(event.key.keysym.scancode);
        if (!key) return;
        event.type == SDL_KEYDOWN ? input_.keyDown(*key) : input_.keyUp(*key);
        return;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        // All mouse buttons share pointer 0: the first one down presses it and the last one up
        // releases it, so a second button in between changes nothing.
        const bool first = mouseButtons_ == 0;
        mouseButtons_ |= buttonBit(event.button.button);
        if (first && mouseButtons_ != 0) input_.pointerDown(0, {event.button.x, event.button.y});
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        // A release whose press was never recorded is dropped, so Input sees no up without a down.
        if (event.button.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) return;
        mouseButtons_ &= ~buttonBit(event.button.button);
        if (mouseButtons_ == 0) input_.pointerUp(0, {event.button.x, event.button.y});
        return;
    }
    case SDL_MOUSEMOTION:
        // Motion counts only as a drag; moving the mouse with no button held is not passed on.
        if (event.motion.which == SDL_TOUCH_MOUSEID || mouseButtons_ == 0) return;
        input_.pointerMove(0, {event.motion.x, event.motion.y});
        return;
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window: (0.5, 0.5) in 1280 by 720 becomes
        // (640, 360).
        input_.pointerDown(pointerOfFinger(event.tfinger.fingerId), glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        return;
    case SDL_FINGERMOTION:
        // Checked first because the lookup by [] below would add an unknown finger with id 0, the
        // mouse's pointer.
        if (!fingers_.contains(event.tfinger.fingerId)) return;
        input_.pointerMove(fingers_[event.tfinger.fingerId], glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        return;
    case SDL_FINGERUP: {
        auto it = fingers_.find(event.tfinger.fingerId);
        if (it == fingers_.end()) return;
        input_.pointerUp(it->second, glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
        // Erased only after the release has used the id, which is then free for the next finger.
        fingers_.erase(it);
        return;
    }
    // Here `which` is a device index, but on removal it is an instance id, so the map is keyed by
    // the instance id.
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // A controller pulled out mid-turn must not leave the car steering.
            controllerAxes_.clear();
            input_.setGamepad({0.0f, 0.0f});
            input_.setGamepadLook({0.0f, 0.0f});
        }
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto key = keyOfControllerButton(event.cbutton.button))
            event.type == SDL_CONTROLLERBUTTONDOWN ? input_.keyDown(*key) : input_.keyUp(*key);
        return;
    case SDL_CONTROLLERAXISMOTION:
        controllerAxis(event.caxis);
        return;
    default: return;
    }
}

} // namespace app

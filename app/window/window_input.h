#pragma once
// WindowInput: turns the window's SDL events into what Input is fed. Keys by their place on the
// keyboard (so W, A, S, D sit under the same fingers on every layout), repeats left out; the mouse is
// pointer 0 from the press of a button until the last button is let go; each finger gets its own
// pointer id from 1 up while it touches, so fingers never meet the mouse. Mouse events that SDL makes
// up from touches are left out, since the finger already came as itself. A game controller steers
// with its left stick and drives with its triggers (right forward, left back) through the axes.

#include <cstdint>
#include <map>
#include <optional>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace app {

// A controller's raw axes as the game's (Horizontal, Vertical): the left stick across, and along the
// triggers (right minus left) or the stick pushed forward, whichever is further; a small dead zone
// keeps a worn stick from creeping.
glm::vec2 gamepadAxes(Sint16 leftX, Sint16 leftY, Sint16 leftTrigger, Sint16 rightTrigger);

// The key a controller button stands for on foot: A jumps (Space), B rolls (C), X acts (E), the right
// shoulder or a stick click sprints (Left Shift), Back is the device's back key (Escape).
std::optional<engine::Key> keyOfControllerButton(Uint8 button);

enum class LifecycleEvent { None, Background, Foreground, LowMemory };
// What an event says of the app's life: a phone's going to the background and coming back, a desktop
// window losing the keyboard focus or minimised and getting it back or restored, memory running short.
LifecycleEvent lifecycleEventOf(const SDL_Event& event);

class WindowInput {
public:
    explicit WindowInput(engine::Input& input) : input_(input) {}
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Feeds one event; `windowSize` in UI pixels places fingers, which SDL gives from 0 to 1.
    void handle(const SDL_Event& event, glm::vec2 windowSize);

private:
    int pointerOfFinger(SDL_FingerID finger);
    void controllerAxis(const SDL_ControllerAxisEvent& event);

    engine::Input& input_;
    std::uint32_t mouseButtons_ = 0; // the buttons held, one bit each
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<Uint8, Sint16> controllerAxes_; // the last value of each axis, any controller

};

} // namespace app

#pragma once
// BotInput: the bot's hands on the real input paths. Taps and holds on-screen controls through the
// UI hit test, as a finger would (pointer ids clear of the window's and the scripts'), taps keys
// (down this frame, up the next), holds the two movement axes, and drags a finger across the right
// half of the screen to turn the camera. With fingers only, as on a phone, a key tap becomes a tap on the
// on-screen button that does the same and the axes a thumb held on the stick, so no key is ever fed.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/input/key.h"

namespace engine {
class Engine;
class GameObject;
class Input;
}

namespace app {

class BotInput {
public:
    BotInput(engine::Engine& engine, engine::Input& input) : engine_(engine), input_(input) {}

    // Call before each frame: lets go of the keys tapped for the last one.
    void beforeFrame();
    // Fingers only: keys and axes go through the on-screen buttons and the thumb stick.
    void setTouchOnly(bool on) { touchOnly_ = on; }
    bool touchOnly() const { return touchOnly_; }
    // With fingers only, what could not be done by touch (a button missing or covered), once per kind;
    // empty when all went well.
    const std::string& touchError() const { return touchError_; }

    // Presses and lifts `control` in one frame; false when a press would not land on it now.
    bool tap(const engine::GameObject& control);
    // Puts a finger down on `control` and keeps it there; the finger's id, or nothing when a press would not land.
    std::optional<int> holdDown(const engine::GameObject& control);
    // Lifts finger `id` over `control`, or off the screen's corner (clicking nothing) when it is gone.
    void lift(int id, const engine::GameObject* control);
    // A finger dragged from `from` to `to` and lifted, all in this frame (turning the camera).
    void drag(glm::vec2 from, glm::vec2 to);
    // Space, Left Shift, C, E...: down for the next frame, up for the one after; with fingers only, a tap
    // on the shown button bound to the same handler (Jump, Sprint, Roll, Action, Fire, R, Lock).
    void tapKey(engine::Key key);
    // Holds the movement axes at (Horizontal, Vertical); only changes are fed. With fingers only, a
    // thumb on the stick, pushed that far from its centre.
    void holdAxes(glm::vec2 value);
    // Lets both axes go, back to the keys and the sticks.
    void releaseAxes();
    // Drags a finger `pixels` to the right (negative: left) and lifts it, all in this frame, from a place
    // on the right half of the screen where a press lands on nothing (turning the camera). False when
    // the right half offers no free place.
    bool dragLook(float pixels);

private:
    bool tapButtonFor(engine::Key key);
    void holdStick(glm::vec2 value);
    void liftStick();

    engine::Engine& engine_;
    engine::Input& input_;
    int nextPointerId_ = 5000;
    std::optional<engine::Key> tapped_;
    std::optional<glm::vec2> axes_;
    bool touchOnly_ = false;
    std::string touchError_;
    struct Thumb {
        int id = 0;
        engine::Ref<engine::GameObject> stick;
    };
    std::optional<Thumb> thumb_; // the finger on the stick, with fingers only
};

} // namespace app

#pragma once
// ButtonKeys: keys that press the Button beside it, so a desktop player drives with the arrows what a
// phone player drives with the on-screen pedals. The first of its keys to go down presses the button
// (its onPointerDown); when the last of them is released the button is let go (onPointerUp, then
// onClick). A hidden, disabled or not interactable button takes no key, and a button hidden while a
// key holds it is let go, so a pedal never stays pressed behind a dialog. Buttons that share a `group`
// act as one control (the pedals, the steering): when one of them is let go while another's key is
// still held, that other is pressed again, so holding Go through a tap of Brake drives on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/io/describe.h"
#include "engine/core/behaviour.h"

namespace engine {

class Button;

class ButtonKeys final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "ButtonKeys";
    static void describe(engine::io::TypeBuilder<ButtonKeys>& type);

    // Key names as scripts write them ("UpArrow", "W", "Space").
    std::vector<std::string> keys;
    // Buttons of the same non-empty group press again after a release in the group.
    std::string group;

    void start() override;
    void update() override;
    void onDisable() override { release(); }

    bool pressed() const { return pressed_; }

private:
    bool anyHeld() const;
    void release();

    std::vector<Key> keys_;
    Button* button_ = nullptr;
    bool pressed_ = false;
    std::uint64_t pressedAt_ = 0; // when this button was last pressed, on its group's clock
};

} // namespace engine

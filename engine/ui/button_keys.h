#pragma once
// ButtonKeys: keys that press the Button beside it, so a desktop player drives with the arrows what a
// phone player drives with the on-screen pedals. The first of its keys to go down presses the button
// (its onPointerDown); when the last of them is released the button is let go (onPointerUp, then
// onClick). A hidden, disabled or not interactable button takes no key, and a button hidden while a
// key holds it is let go, so a pedal never stays pressed behind a dialog.

#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/io/describe.h"
#include "engine/core/behaviour.h"

namespace engine {

class Button;

class ButtonKeys final : public Behaviour {
public:
    static void describe(engine::io::TypeBuilder<ButtonKeys>& type);

    // Key names as scripts write them ("UpArrow", "W", "Space").
    std::vector<std::string> keys;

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
};

} // namespace engine

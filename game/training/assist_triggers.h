#pragma once
// The assist triggers: JoyHelper shows the joystick help when the soldier walks into its volume (it
// looks for the object name "Soldier", not the "Player" tag, and never hides the help again), and
// PositionChanger, which scenes place and which does nothing.

#include "engine/core/engine.h"

namespace game {

class JoyHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> joyhelper;

    void onTriggerEnter(engine::Collider& other) override;
};

class PositionChanger : public engine::Behaviour {};

} // namespace game

#pragma once
// The assist triggers: JoyHelper shows the joystick help when the soldier walks into its volume (it
// looks for the object name "Soldier", not the "Player" tag, and never hides the help again), and
// PositionChanger, which scenes place and which does nothing.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class JoyHelper : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "JoyHelper";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<JoyHelper>& type);

    engine::Ref<engine::GameObject> joyhelper;

    void onTriggerEnter(engine::Collider& other) override;
};

class PositionChanger : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "PositionChanger";
};

} // namespace game

#pragma once
// SideWaysExit: the trigger at the end of a sideways pipe. The player entering it ends the sideways
// request a "SideWays" pipe zone started, hides the pipe object, shows the hurdle again, and hides the
// exit itself, so it fires once. It acts only on an object named exactly "SideWaysExit".

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class PlayerController;

class SideWaysExit : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "SideWaysExit";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<SideWaysExit>& type);

    engine::Ref<engine::GameObject> SidewayObj; // hidden when the exit fires
    engine::Ref<engine::GameObject> Hurdle_;    // shown when the exit fires
    engine::Ref<PlayerController> player_;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game

#pragma once
// StartFacing: a course's start marker. When its course is switched on for the mission, the soldier takes
// the marker's facing and the follow camera swings in behind him, so the stick pushed ahead at the start
// runs down the course's first lane whichever way that lane leaves the shared start.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {
class ThirdPersonCamera;
}

namespace game {

class StartFacing : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "StartFacing";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<StartFacing>& type);

    engine::Ref<engine::GameObject> player;
    engine::Ref<packages::ThirdPersonCamera> camera;

    void awake() override;
};

} // namespace game

#pragma once
// TowerClimb: what the climb button does. SkinChanger shows the button while the soldier faces a
// tower part or the climbing wall; pressing it performs the character's climb-up action offered by
// that part (a TriggerAction on it or below it), which carries him onto its top.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class PlayerController;
class SkinChanger;

class TowerClimb : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "TowerClimb";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<TowerClimb>& type);

    engine::Ref<SkinChanger> skin;        // the soldier's ray test: what he faces
    engine::Ref<PlayerController> player; // the soldier who climbs

    // Bound to the climb button. Facing nothing climbable, or already in an action, does nothing.
    void ClimbUp();
};

} // namespace game

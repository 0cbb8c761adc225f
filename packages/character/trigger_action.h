#pragma once
// TriggerAction: a trigger volume that offers the soldier an action (jump over, climb up, step up).
// Inside it the HUD shows the action button (or, for an automatic action, it starts by itself); the
// controller turns him to the volume's forward, fires the action's animator trigger and moves him
// from where he stands to `target` over `duration` seconds along the clip: after a reach in place
// if it has one, up first, then over.

#include <string>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class TriggerAction : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "TriggerAction";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<TriggerAction>& type);

    // The animator trigger the action fires: "JumpOver", "ClimbUp", "StepUp".
    std::string actionName = "JumpOver";
    // Shown on the HUD while the action is on offer.
    std::string actionText = "Jump over";
    // Whether the HUD's action button offers it; an action with a button of its own (the climb button)
    // is offered there alone, so that two buttons never stand side by side for one thing.
    bool onHud = true;
    // Starts as soon as he is inside, without a button.
    bool autoAction = false;
    // Where the action leaves him; his own position when unset.
    engine::Ref<engine::GameObject> target;
    float duration = 1.0f;
    // How high above the straight path he goes at the middle of the action (a vault's hop).
    float arcHeight = 0.0f;
    // The share of the action he stays where he stands first: a climb's hands reach for the top
    // before the pull-up lifts him.
    float reachShare = 0.0f;
    // Turn him to the volume's forward before the action.
    bool alignRotation = true;
};

} // namespace packages

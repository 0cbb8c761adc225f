#pragma once
// CharacterHud: the soldier's on-screen state. Health and stamina bars (a fill whose width follows the
// value: its pivot sits at its left edge), the action button shown only while an action is on offer,
// with the action's text, and the death text shown once he has died. The jump, roll and sprint
// buttons bind to the controller's JumpButton, RollButton and SprintButton in the scene. All of it
// shows only while the soldier does (a level shows him when play starts).

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/ui/text.h"

namespace packages {

class ThirdPersonController;

class CharacterHud : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "CharacterHud";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<CharacterHud>& type);

    engine::Ref<ThirdPersonController> target;
    // Holds the rest; shown only while the soldier is.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> healthFill;
    engine::Ref<engine::GameObject> staminaFill;
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<engine::Text> actionText;
    engine::Ref<engine::GameObject> deathText;

    void lateUpdate() override;
};

} // namespace packages

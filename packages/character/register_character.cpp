#include "packages/character/register_character.h"

#include "engine/io/type_registry.h"
#include "packages/character/ground_mover.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"

namespace packages {

void registerCharacterTypes(engine::io::TypeRegistry& registry) {
    registry.describe<GroundMover>("GroundMover");
    using C = ThirdPersonController;
    registry.add<C>("ThirdPersonController")
        .field("walkSpeed", &C::walkSpeed)
        .field("runSpeed", &C::runSpeed)
        .field("sprintSpeed", &C::sprintSpeed)
        .field("crouchSpeed", &C::crouchSpeed)
        .field("walkInputBelow", &C::walkInputBelow)
        .field("turnSpeed", &C::turnSpeed)
        .field("jumpHeight", &C::jumpHeight)
        .field("rollSpeed", &C::rollSpeed)
        .field("rollDuration", &C::rollDuration)
        .field("radius", &C::radius)
        .field("height", &C::height)
        .field("crouchHeight", &C::crouchHeight)
        .field("stepHeight", &C::stepHeight)
        .field("slopeLimit", &C::slopeLimit)
        .field("snapDistance", &C::snapDistance)
        .field("maxHealth", &C::maxHealth)
        .field("healthRecovery", &C::healthRecovery)
        .field("maxStamina", &C::maxStamina)
        .field("staminaRecovery", &C::staminaRecovery)
        .field("staminaRecoveryDelay", &C::staminaRecoveryDelay)
        .field("jumpStamina", &C::jumpStamina)
        .field("rollStamina", &C::rollStamina)
        .field("sprintStamina", &C::sprintStamina)
        .field("ragdollSpeed", &C::ragdollSpeed)
        .field("animator", &C::animator)
        .field("cameraRig", &C::cameraRig)
        .field("lockMovement", &C::lockMovement)
        .handler("JumpButton", &C::JumpButton)
        .handler("RollButton", &C::RollButton)
        .handler("SprintButton", &C::SprintButton)
        .handler("ActionButton", &C::ActionButton)
        .handler("CrouchButton", &C::CrouchButton)
        .handler("enterRagdoll", &C::enterRagdoll)
        .handler("leaveRagdoll", &C::leaveRagdoll);
    using T = TriggerAction;
    registry.add<T>("TriggerAction")
        .field("actionName", &T::actionName)
        .field("actionText", &T::actionText)
        .field("autoAction", &T::autoAction)
        .field("target", &T::target)
        .field("duration", &T::duration)
        .field("arcHeight", &T::arcHeight)
        .field("alignRotation", &T::alignRotation);
}

} // namespace packages

#include "packages/character/register_character.h"

#include "engine/io/type_registry.h"
#include "packages/character/character_hud.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"

namespace packages {

void registerCharacterTypes(engine::io::TypeRegistry& registry) {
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
    using F = ThirdPersonCamera;
    registry.add<F>("ThirdPersonCamera")
        .field("target", &F::target)
        .field("distance", &F::distance)
        .field("height", &F::height)
        .field("crouchHeight", &F::crouchHeight)
        .field("pitch", &F::pitch)
        .field("minPitch", &F::minPitch)
        .field("maxPitch", &F::maxPitch)
        .field("dragSpeed", &F::dragSpeed)
        .field("probeRadius", &F::probeRadius);
    using H = CharacterHud;
    registry.add<H>("CharacterHud")
        .field("target", &H::target)
        .field("healthFill", &H::healthFill)
        .field("staminaFill", &H::staminaFill)
        .field("actionButton", &H::actionButton)
        .field("actionText", &H::actionText)
        .field("deathText", &H::deathText);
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

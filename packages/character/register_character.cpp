/*
 * Hands six component types to the type registry in a single describeAll call. A type missing from
 * that list is not described by this call, and each type's header is included above.
 */
#include "packages/character/register_character.h"

#include "engine/io/type_registry.h"
#include "packages/character/character_effects.h"
#include "packages/character/character_hud.h"
#include "packages/character/held_weapon.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/trigger_action.h"

namespace packages {

void registerCharacterTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<ThirdPersonController, ThirdPersonCamera, CharacterHud, TriggerAction, HeldWeapon,
                          CharacterEffects>();
}

} // namespace packages

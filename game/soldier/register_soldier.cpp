/*
 * Makes the soldier's behaviours known to the type registry, each through its own describe(); a
 * type left out of the list is not registered here.
 */
#include "game/soldier/register_soldier.h"

#include "engine/io/type_registry.h"
#include "game/soldier/animation_sounds.h"
#include "game/soldier/audio_manager.h"
#include "game/soldier/first_anim.h"
#include "game/soldier/player_controller.h"

namespace game {

void registerSoldierTypes(engine::io::TypeRegistry& registry) {
    registry.describeAll<AudioManager, AnimationSounds, FirstAnim, PlayerController>();
}

} // namespace game

/*
 * Pairs four behaviour classes with the string names that scene files use for them, so renaming a
 * class here is harmless as long as its string stays.
 */
#include "game/training/register_training.h"

#include "engine/io/type_registry.h"
#include "game/training/animation_sounds.h"
#include "game/training/audio_manager.h"
#include "game/training/first_anim.h"
#include "game/training/player_controller.h"

namespace game {

void registerTrainingTypes(engine::io::TypeRegistry& registry) {
    registry.describe<AudioManager>("AudioManager");
    registry.describe<AnimationSounds>("AnimationSounds");
    registry.describe<FirstAnim>("FirstAnim");
    registry.describe<PlayerController>("PlayerController");
}

} // namespace game

#include "game/soldier/register_soldier.h"

#include "engine/io/type_registry.h"
#include "game/soldier/animation_sounds.h"
#include "game/soldier/audio_manager.h"
#include "game/soldier/first_anim.h"
#include "game/soldier/player_controller.h"

namespace game {

void registerSoldierTypes(engine::io::TypeRegistry& registry) {
    registry.describe<AudioManager>("AudioManager");
    registry.describe<AnimationSounds>("AnimationSounds");
    registry.describe<FirstAnim>("FirstAnim");
    registry.describe<PlayerController>("PlayerController");
}

} // namespace game

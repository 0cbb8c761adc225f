#include "game/training/register_training.h"

#include "engine/io/type_registry.h"
#include "game/training/animation_sounds.h"
#include "game/training/audio_manager.h"
#include "game/training/first_anim.h"
#include "game/training/player_controller.h"

namespace game {

void registerTrainingTypes(engine::io::TypeRegistry& registry) {
    using A = AudioManager;
    registry.add<A>("AudioManager")
        .field("actionSound", &A::actionSound)
        .field("JumpSound", &A::JumpSound)
        .field("CrouchSound", &A::CrouchSound)
        .field("RollSound", &A::RollSound)
        .field("sprintSound", &A::sprintSound)
        .field("DeathSound", &A::DeathSound)
        .field("DamageSound", &A::DamageSound)
        .field("PushSound", &A::PushSound)
        .field("main_Cam", &A::main_Cam)
        .handler("JumpAudio", &A::JumpAudio)
        .handler("RollAudio", &A::RollAudio)
        .handler("SprintAudio", &A::SprintAudio)
        .handler("ActionAudio", &A::ActionAudio)
        .handler("DeathAudio", &A::DeathAudio)
        .handler("DamageAudio", &A::DamageAudio)
        .handler("PlayPushSound", &A::PlayPushSound);
    registry.add<AnimationSounds>("AnimationSounds")
        .field("audio_", &AnimationSounds::audio_)
        .handler("SwimSound", &AnimationSounds::SwimSound);
    registry.add<FirstAnim>("FirstAnim").field("game_contr", &FirstAnim::game_contr);
    using P = PlayerController;
    registry.add<P>("PlayerController")
        .field("Crouching_bool", &P::Crouching_bool)
        .field("Swim_bool", &P::Swim_bool)
        .field("balance_bool", &P::balance_bool)
        .field("crawl_bool", &P::crawl_bool)
        .field("PipHoriInput_bool", &P::PipHoriInput_bool)
        .field("PipUpInput_bool", &P::PipUpInput_bool)
        .field("PipDownInput_bool", &P::PipDownInput_bool)
        .field("RollAudioBool", &P::RollAudioBool)
        .handler("CloseApp", &P::CloseApp);
}

} // namespace game

#pragma once
// AudioManager: the player's action sounds (jump, roll, sprint, action, death, damage), each played a
// caller-given number of seconds of game time after the call, as a one-shot on the audio source of a
// chosen camera. A pause holds the waits; hiding or destroying the manager's object drops them.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "engine/render/camera.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "AudioManager";
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<AudioManager>& type);

    engine::Asset<engine::AudioClip> actionSound;
    engine::Asset<engine::AudioClip> JumpSound;
    engine::Asset<engine::AudioClip> CrouchSound; // no operation plays it
    engine::Asset<engine::AudioClip> RollSound;
    engine::Asset<engine::AudioClip> sprintSound;
    engine::Asset<engine::AudioClip> DeathSound;
    engine::Asset<engine::AudioClip> DamageSound;
    engine::Asset<engine::AudioClip> PushSound; // no operation plays it
    // The camera whose audio source plays every action sound.
    engine::Ref<engine::Camera> main_Cam;

    void start() override;

    // Each plays its clip `time_` seconds of game time from now; never within the call.
    void JumpAudio(float time_);
    void RollAudio(float time_);
    void SprintAudio(float time_);
    void ActionAudio(float time_);
    void DeathAudio(float time_);
    void DamageAudio(float time_);
    // Kept for the scenes that bind it; pushing has no sound of its own.
    void PlayPushSound();

private:
    engine::Routine JumpAduioDelay(float Time_);
    engine::Routine RollAduioDelay(float Time_);
    engine::Routine SprintAduioDelay(float Time_);
    engine::Routine ActionAduioDelay(float Time_);
    engine::Routine DeathAduioDelay(float Time_);
    engine::Routine DamageAduioDelay(float Time_);
    engine::Routine playAfter(float Time_, engine::Asset<engine::AudioClip> AudioManager::*clip);
    // The end of every delay: plays `clip` on the camera's source if both are still there.
    void playNow(const engine::Asset<engine::AudioClip>& clip);

    engine::Ref<engine::AudioSource> audio_;
};

} // namespace game

/*
 * Turns each sound request into its own routine that waits, then plays one clip through the chosen
 * camera's audio source. Requests share no state, so repeated or overlapping ones each play. The
 * source is found once in start(), and every delay ends in playNow(), which drops the sound
 * silently when there is nothing to play it on.
 */
#include "game/soldier/audio_manager.h"

#include "engine/io/type_registry.h"

namespace game {

// The source is looked up only here: pointing main_Cam at another camera later does not change
// where the sounds play.
void AudioManager::start() {
    if (main_Cam) audio_ = main_Cam->getComponent<engine::AudioSource>();
}

void AudioManager::JumpAudio(float time_) { startRoutine(JumpAduioDelay(time_)); }
void AudioManager::RollAudio(float time_) { startRoutine(RollAduioDelay(time_)); }
void AudioManager::SprintAudio(float time_) { startRoutine(SprintAduioDelay(time_)); }
void AudioManager::ActionAudio(float time_) { startRoutine(ActionAduioDelay(time_)); }
void AudioManager::DeathAudio(float time_) { startRoutine(DeathAduioDelay(time_)); }
void AudioManager::DamageAudio(float time_) { startRoutine(DamageAduioDelay(time_)); }
void AudioManager::PlayPushSound() {}

// The six delays differ only in their clip, read when the wait is over.
engine::Routine AudioManager::playAfter(float Time_, engine::Asset<engine::AudioClip> AudioManager::*clip) {
    co_await engine::wait(Time_);
    playNow(this->*clip);
}

// Each wrapper picks its clip by pointer to member, so playAfter() reaches the field through the
// manager instead of holding a copy from the time of the request.
engine::Routine AudioManager::JumpAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::JumpSound); }
engine::Routine AudioManager::RollAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::RollSound); }
engine::Routine AudioManager::SprintAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::sprintSound); }
engine::Routine AudioManager::ActionAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::actionSound); }
engine::Routine AudioManager::DeathAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::DeathSound); }
engine::Routine AudioManager::DamageAduioDelay(float Time_) { return playAfter(Time_, &AudioManager::DamageSound); }

// Checked after the wait because the camera or its source may have gone in the meantime.
void AudioManager::playNow(const engine::Asset<engine::AudioClip>& clip) {
    if (!main_Cam || !audio_) return;
    audio_->playOneShot(clip);
}

void AudioManager::describe(engine::io::TypeBuilder<AudioManager>& type) {
    SCENE_FIELDS(type, actionSound, JumpSound, CrouchSound, RollSound, sprintSound, DeathSound, DamageSound, PushSound, main_Cam);
    SCENE_HANDLERS(type, JumpAudio, RollAudio, SprintAudio, ActionAudio, DeathAudio, DamageAudio, PlayPushSound);
}

} // namespace game

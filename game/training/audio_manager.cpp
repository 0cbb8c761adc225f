/*
 * Gives each action sound its own delayed routine, ending in a one-shot on the source that start()
 * took from the chosen camera. Calls do not cancel or queue behind one another, so two jumps in
 * quick succession give two sounds.
 */
#include "game/training/audio_manager.h"

namespace game {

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

// The clip field is read after the wait, here and in the other delays: a clip assigned meanwhile
// is the one that plays.
engine::Routine AudioManager::JumpAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(JumpSound);
}
engine::Routine AudioManager::RollAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(RollSound);
}
engine::Routine AudioManager::SprintAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(sprintSound);
}
engine::Routine AudioManager::ActionAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(actionSound);
}
engine::Routine AudioManager::DeathAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(DeathSound);
}
engine::Routine AudioManager::DamageAduioDelay(float Time_) {
    co_await engine::wait(Time_);
    playNow(DamageSound);
}

// Covers both a manager that never found a source and one whose camera went away during the wait.
void AudioManager::playNow(const engine::Asset<engine::AudioClip>& clip) {
    if (!main_Cam || !audio_) return;
    audio_->playOneShot(clip);
}

} // namespace game

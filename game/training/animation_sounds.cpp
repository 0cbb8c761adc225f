/*
 * Sends the swimming clip to the main camera's audio source as a one-shot, or does nothing if any
 * of the three is missing.
 */
#include "game/training/animation_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"

namespace game {

void AnimationSounds::SwimSound() {
    if (!audio_) return;
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    if (auto* source = camera->getComponent<engine::AudioSource>()) source->playOneShot(audio_);
}

} // namespace game

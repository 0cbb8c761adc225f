/*
 * Plays the swimming clip on the main camera's audio source at the moment of the call, and does
 * nothing when the clip, the camera or its source is missing.
 */
#include "game/soldier/animation_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/io/type_registry.h"
#include "engine/render/camera.h"

namespace game {

void AnimationSounds::SwimSound() {
    if (!audio_) return;
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    if (auto* source = camera->getComponent<engine::AudioSource>()) source->playOneShot(audio_);
}

void AnimationSounds::describe(engine::io::TypeBuilder<AnimationSounds>& type) {
    SCENE_FIELDS(type, audio_);
    SCENE_HANDLERS(type, SwimSound);
}

} // namespace game

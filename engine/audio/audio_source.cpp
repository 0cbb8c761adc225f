/*
 * Turns a source's fields into calls on the audio system, keeping only the id of the clip's own
 * voice. Starting a sound goes through system(), which can warn that the service is absent; the
 * other calls look it up quietly. One-shots leave no id here, so stop() ends voices by source
 * instead.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/io/type_registry.h"

namespace engine {

AudioSystem* AudioSource::system() { return audioSystemOf(engine()); }

void AudioSource::play() {
    AudioSystem* audio = system();
    if (!audio) return;
    // Must come before the id is overwritten, or a loop would play on with no handle to it.
    if (voice_) audio->stop(voice_);
    voice_ = audio->start(*this, clip, loop, false, volume);
    if (voice_ && pitch != 1.0f) audio->setPitch(voice_, pitch);
}

void AudioSource::setPitch(float rate) {
    pitch = rate;
    if (AudioSystem* audio = engine().service<AudioSystem>(); audio && voice_) audio->setPitch(voice_, pitch);
}

void AudioSource::stop() {
    if (AudioSystem* audio = engine().service<AudioSystem>()) audio->stopAll(*this);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = engine().service<AudioSystem>();
    return audio && voice_ && audio->playing(voice_);
}

void AudioSource::playOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    // The scale multiplies the source's volume: 0.5 with a scale of 0.5 starts at 0.25.
    if (AudioSystem* audio = system()) audio->start(*this, oneShot, false, true, volume * volumeScale);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(engine::io::TypeBuilder<AudioSource>& type) {
    SCENE_FIELDS(type, clip, loop, playOnAwake, volume);
    SCENE_RANGED(type, pitch, 0.25f, 4.0f);
    SCENE_RANGED(type, maxDistance, 0.0f, 10000.0f);
}

} // namespace engine

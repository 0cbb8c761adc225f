#include "engine/audio/register_audio.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioTypes(io::TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume);
}

} // namespace engine

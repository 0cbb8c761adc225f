/*
 * Describes AudioSource and AudioListener to the caller's type registry, keeping no state here.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioTypes(io::TypeRegistry& registry) {
    registry.describeAll<AudioSource, AudioListener>();
}

} // namespace engine

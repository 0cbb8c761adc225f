/*
 * Keeps listeners in a list shared through the engine, which the audio system reads each frame to
 * find the ears. The component has no scene fields.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/engine.h"
#include "engine/io/type_registry.h"

namespace engine {

void AudioListener::describe(io::TypeBuilder<AudioListener>&) {}

const ShownList<AudioListener>& AudioListener::shown(Engine& engine) { return engine.shared<ShownList<AudioListener>>(); }
void AudioListener::joinShownLists() { engine().shared<ShownList<AudioListener>>().add(*this); }
void AudioListener::leaveShownLists() { engine().shared<ShownList<AudioListener>>().remove(*this); }

} // namespace engine

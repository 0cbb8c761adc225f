#pragma once
// The audio types as scene files name them: AudioSource with "clip", "loop", "playOnAwake", "volume".

#include "engine/io/type_registry.h"

namespace engine {

void registerAudioTypes(io::TypeRegistry& registry);

} // namespace engine

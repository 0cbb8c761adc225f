#pragma once
// The animation types as scene files name them: Animator with "controller" (its parameters also come
// with their first set) and Animation with "clip", "clips" and "playAutomatically".

#include "engine/io/type_registry.h"

namespace engine {

void registerAnimTypes(io::TypeRegistry& registry);

} // namespace engine

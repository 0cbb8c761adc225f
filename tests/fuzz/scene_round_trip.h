#pragma once
// The scene fuzzers' shared check: arbitrary text given to the scene reader must never crash, a failed
// load must say why, and a scene that loads must write out, load again and settle on stable text.

#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/io/catalogue.h"
#include "engine/io/type_registry.h"

namespace fuzz {

struct SceneSetup {
    engine::io::TypeRegistry registry;
    engine::io::Catalogue catalogue;
    engine::Engine engine;
};

// Aborts, after a line on stderr, on any broken promise.
void checkSceneRoundTrip(SceneSetup& setup, const std::uint8_t* data, std::size_t size);

} // namespace fuzz

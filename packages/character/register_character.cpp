#include "packages/character/register_character.h"

#include "engine/io/type_registry.h"
#include "packages/character/ground_mover.h"

namespace packages {

void registerCharacterTypes(engine::io::TypeRegistry& registry) {
    registry.describe<GroundMover>("GroundMover");
}

} // namespace packages

#include "packages/character/register_character.h"

#include "engine/io/type_registry.h"
#include "packages/character/ground_mover.h"

namespace packages {

void registerCharacterTypes(engine::io::TypeRegistry& registry) {
    registry.add<GroundMover>("GroundMover").field("speed", &GroundMover::speed);
}

} // namespace packages

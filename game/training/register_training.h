#pragma once
// Registers the training course's behaviours with the scene files.

namespace engine::io {
class TypeRegistry;
}

namespace game {
void registerTrainingTypes(engine::io::TypeRegistry& registry);
}

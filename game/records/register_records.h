#pragma once
// The records' behaviour types (the run's clock, the ghost, the record labels and the statistics page),
// registered under the names the scene files use.

namespace engine::io {
class TypeRegistry;
}

namespace game {

void registerRecordsTypes(engine::io::TypeRegistry& registry);

} // namespace game

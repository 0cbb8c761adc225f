#pragma once
// Registers the training course's zones, hazards, exits, assist triggers and SkinChanger with the
// scene type registry.

namespace engine::io {
class TypeRegistry;
}

namespace game {

void registerCourseTypes(engine::io::TypeRegistry& registry);

} // namespace game

#pragma once
// What a class's header needs to declare its scene description beside the class:
//     static void describe(engine::io::TypeBuilder<Timer>& type);
// with the body in the class's own source (engine/io/type_registry.h has SCENE_FIELDS and the rest).

namespace engine::io {
template <class T>
class TypeBuilder;
} // namespace engine::io

#pragma once
// What a class's header needs to declare its scene description beside the class:
//     static constexpr std::string_view kSceneName = "Timer";
//     static void describe(engine::io::TypeBuilder<Timer>& type);
// with the body in the class's own source (engine/io/type_registry.h has SCENE_FIELDS and the rest).

#include <string_view>

namespace engine::io {
template <class T>
class TypeBuilder;
} // namespace engine::io

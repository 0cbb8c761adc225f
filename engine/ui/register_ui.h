#pragma once
// The UI's component types as scene files name them: RectTransform, Canvas, Text, Image, Button and
// Joystick, with their fields. Showing and hiding goes through the generic SetActive binding; the UI
// types have no handlers of their own.

#include "engine/io/type_registry.h"

namespace engine {

void registerUiTypes(io::TypeRegistry& registry);

} // namespace engine

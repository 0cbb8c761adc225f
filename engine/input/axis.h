#pragma once
// The two movement axes the game reads, "Horizontal" and "Vertical", and their names as scripts write
// them. How keys, the on-screen joystick and held values combine into an axis belongs to Input.

#include <optional>
#include <string_view>

namespace engine {

enum class Axis { Horizontal, Vertical };

std::string_view axisName(Axis axis);
// Exact names only ("Horizontal", "Vertical"); nothing for any other text.
std::optional<Axis> axisFromName(std::string_view name);

} // namespace engine

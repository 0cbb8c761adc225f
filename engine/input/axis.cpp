/*
 * Converts the two axes to their names and back; the match is case-sensitive, so "horizontal"
 * gives nullopt.
 */
#include "engine/input/axis.h"

namespace engine {

std::string_view axisName(Axis axis) { return axis == Axis::Horizontal ? "Horizontal" : "Vertical"; }

std::optional<Axis> axisFromName(std::string_view name) {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    return std::nullopt;
}

} // namespace engine

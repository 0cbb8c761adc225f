#pragma once
// Colour as four floats from 0 to 1; scene files write it as "#RRGGBB" or "#RRGGBBAA".

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

} // namespace engine

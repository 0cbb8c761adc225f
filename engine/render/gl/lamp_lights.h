#pragma once
// The lamps of a frame: which shown point lights light the world, and how strongly under the sky.
// Worked out without GL like the rest of the draw list; the scene pass hands them to the shaders.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class ViewVolume;

// One point light as the shaders take it: its colour already times its intensity and the sky's darkness.
struct LampLight {
    glm::vec3 position{0.0f};
    float range = 0.0f;
    glm::vec3 color{0.0f};
};

// How dark a sky with this colour overhead is: 0 in daylight, 1 at night, by its brightness.
float skyDarkness(Color zenith);

// The shown point lights whose reach lies partly in view, nearest the camera first and at most
// kMaxPointLights of them, filled into `lamps`; none at all under a daylight sky. Lamps beyond the
// limit light nothing until the camera comes nearer to them than to the others.
void collectLamps(Engine& engine, const ViewVolume& volume, glm::vec3 cameraPosition, float darkness, std::vector<LampLight>& lamps);

} // namespace engine::gl

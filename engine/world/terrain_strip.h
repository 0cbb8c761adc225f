#pragma once
// TerrainStrip: a piece of scene (a course, a road, a yard) asking the land to lie flat under it at its
// object's height and to take a paint there. Its footprint is a rectangle of `size` (x across, z along,
// scaled with the object) centred on the object and turned with it, or, with two or more `points`, a path through them (in the
// object's frame) `size.x` wide. Past the footprint the land eases back to its own shape over `blend`
// metres. Scatter keeps its scenery off the footprint unless `keepScatterOut` is cleared.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

enum class GroundPaint { None, Grass, Dirt, Sand, Rock };

// A strip as it lies in the world, read once when the land is built.
struct StripFootprint {
    glm::vec2 centre{0.0f};
    glm::vec2 across{1.0f, 0.0f}, along{0.0f, 1.0f}; // the rectangle's unit axes
    glm::vec2 halfSize{0.0f};
    std::vector<glm::vec2> path; // world x, z; a path instead of the rectangle when it has two points
    float halfWidth = 0.0f;
    float height = 0.0f;
    float blend = 10.0f;
    GroundPaint paint = GroundPaint::None;
    bool keepScatterOut = true;

    // How far (x, z) lies outside the footprint: 0 on it.
    float distanceOutside(glm::vec2 point) const;
    // The corners of a box round the footprint and `reach` metres more.
    void bounds(float reach, glm::vec2& low, glm::vec2& high) const;
};

class TerrainStrip final : public Behaviour {
public:
    static constexpr std::string_view kSceneName = "TerrainStrip";
    static void describe(io::TypeBuilder<TerrainStrip>& type);

    StripFootprint footprint() const;

    glm::vec2 size{10.0f, 10.0f};
    std::vector<glm::vec3> points;
    float blend = 10.0f;
    GroundPaint paint = GroundPaint::None;
    bool keepScatterOut = true;
};

// The footprints of every strip of the scene, shown or hidden: what the terrain lies flat under and
// what scenery keeps out of.
std::vector<StripFootprint> stripFootprints(Scene& scene);

} // namespace engine

/*
 * Reduces each strip object to a plain world-space footprint that can be measured without the
 * scene. A footprint is either a rectangle or, with two or more points, a path of constant width,
 * and both distanceOutside and bounds choose between them by the path's length. Callers use bounds
 * to narrow down candidates, then distanceOutside for the exact figure.
 */
#include "engine/world/terrain_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/io/type_registry.h"

namespace engine {

namespace {

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends. Two equal points have no direction, so
    // the distance to `a` is used.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace

float StripFootprint::distanceOutside(glm::vec2 point) const {
    if (path.size() >= 2) {
        float nearest = distanceToSegment(point, path[0], path[1]);
        for (size_t i = 2; i < path.size(); ++i) nearest = std::min(nearest, distanceToSegment(point, path[i - 1], path[i]));
        // Taking the width off the distance to the centre line gives the path round ends and round
        // outer corners.
        return std::max(nearest - halfWidth, 0.0f);
    }
    const glm::vec2 d = point - centre;
    const glm::vec2 local{std::abs(glm::dot(d, across)), std::abs(glm::dot(d, along))};
    // Folding the point into one quadrant lets a single corner serve for four. With half sizes of
    // 5, a point at (8, 9) is (3, 4) beyond, so 5 m outside.
    return glm::length(glm::max(local - halfSize, glm::vec2(0.0f)));
}

void StripFootprint::bounds(float reach, glm::vec2& low, glm::vec2& high) const {
    if (path.size() >= 2) {
        low = high = path.front();
        for (const glm::vec2& p : path) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        reach += halfWidth;
    } else {
        // Half the upright box round a turned rectangle: half sizes of 5 turned 45 degrees give
        // about 7.07 each way.
        const glm::vec2 half = glm::abs(across) * halfSize.x + glm::abs(along) * halfSize.y;
        low = centre - half;
        high = centre + half;
    }
    low -= glm::vec2(reach);
    high += glm::vec2(reach);
}

StripFootprint TerrainStrip::footprint() const {
    const glm::mat4& world = transform().localToWorld();
    StripFootprint f;
    f.centre = {world[3].x, world[3].z};
    f.height = world[3].y;
    // Only the turn about the vertical counts: a strip lies on the ground, scaled with its object.
    const glm::vec2 across{world[0].x, world[0].z}, along{world[2].x, world[2].z};
    const glm::vec2 scale{glm::length(across), glm::length(along)};
    // An axis scaled to nothing, or standing upright, keeps its default direction instead of
    // dividing by zero.
    if (scale.x > 1e-6f) f.across = across / scale.x;
    if (scale.y > 1e-6f) f.along = along / scale.y;
    f.halfSize = glm::abs(size) * scale * 0.5f;
    f.halfWidth = f.halfSize.x;
    if (points.size() >= 2)
        for (const glm::vec3& p : points) {
            // Points take the object's full transform, but their height is dropped: the whole path
            // lies at the object's height.
            const glm::vec3 w(world * glm::vec4(p, 1.0f));
            f.path.emplace_back(w.x, w.z);
        }
    f.blend = std::max(blend, 0.0f);
    f.paint = paint;
    f.keepScatterOut = keepScatterOut;
    return f;
}

void TerrainStrip::describe(io::TypeBuilder<TerrainStrip>& type) {
    SCENE_FIELDS(type, size, points, keepScatterOut);
    SCENE_RANGED(type, blend, 0.0f, 10000.0f);
    type.field("paint", &TerrainStrip::paint,
               {{"None", GroundPaint::None}, {"Grass", GroundPaint::Grass}, {"Dirt", GroundPaint::Dirt}, {"Sand", GroundPaint::Sand}, {"Rock", GroundPaint::Rock}});
}

std::vector<StripFootprint> stripFootprints(Scene& scene) {
    std::vector<StripFootprint> strips;
    for (const TerrainStrip* strip : scene.findAll<TerrainStrip>(true)) strips.push_back(strip->footprint());
    return strips;
}

} // namespace engine

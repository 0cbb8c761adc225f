#include "engine/render/gl/lamp_lights.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/render/gl/draw_list.h"
#include "engine/render/point_light.h"

namespace engine::gl {

namespace {

// Overhead brightness at which lamps begin to show, and the span over which they come up to full.
constexpr float kDuskBrightness = 0.5f;
constexpr float kNightSpan = 0.35f;

} // namespace

float skyDarkness(Color zenith) {
    const float brightness = 0.2126f * zenith.r + 0.7152f * zenith.g + 0.0722f * zenith.b;
    return std::clamp((kDuskBrightness - brightness) / kNightSpan, 0.0f, 1.0f);
}

void collectLamps(Engine& engine, const ViewVolume& volume, glm::vec3 cameraPosition, float darkness, std::vector<LampLight>& lamps) {
    lamps.clear();
    if (darkness <= 0.0f) return;
    for (const PointLight* light : PointLight::shown(engine).items()) {
        const float strength = light->intensity * darkness;
        if (strength <= 0.0f || light->range <= 0.0f) continue;
        const glm::vec3 position = light->transform().position();
        if (!volume.holds(position, light->range)) continue;
        lamps.push_back({position, light->range, glm::vec3(light->color.r, light->color.g, light->color.b) * strength});
    }
    // Equal distances keep the order the lights were shown in, so a frame draws as the last one did.
    auto distance2 = [&](const LampLight& lamp) { return glm::dot(lamp.position - cameraPosition, lamp.position - cameraPosition); };
    std::stable_sort(lamps.begin(), lamps.end(), [&](const LampLight& a, const LampLight& b) { return distance2(a) < distance2(b); });
    if (lamps.size() > static_cast<size_t>(kMaxPointLights)) lamps.resize(kMaxPointLights);
}

} // namespace engine::gl

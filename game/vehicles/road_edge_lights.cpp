/*
 * Builds the posts once, in start, and keeps only their count. The route is flattened to (x, z)
 * and walked leg by leg; each leg yields evenly spaced pairs of places, and standPost drops each
 * onto the ground and makes it a child of this object. The checks in start must come first, since
 * standPost uses the route without testing it.
 */
#include "game/vehicles/road_edge_lights.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/io/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/game_services.h"

namespace game {

void RoadEdgeLights::start() {
    const RoadRoute* road = route.get();
    if (!road) {
        MISSING_REFERENCE(route);
        return;
    }
    if (!material) {
        MISSING_REFERENCE(material);
        return;
    }
    if (spacing <= 0.0f) {
        engine::Log::error(fmt::format("{}: RoadEdgeLights spacing must be above 0 (it is {})", gameObject().path(), spacing));
        return;
    }
    std::vector<glm::vec2> way;
    if (const auto* marker = road->start.get()) way.emplace_back(marker->transform().position().x, marker->transform().position().z);
    for (const glm::vec3& p : road->points) way.emplace_back(p.x, p.z);
    for (size_t i = 1; i < way.size(); ++i) {
        const glm::vec2 leg = way[i] - way[i - 1];
        const float length = glm::length(leg);
        const float lit = length - 2.0f * clearOfBends;
        // At the default 6 m, legs of 12 m or less get no posts; this also keeps a zero-length leg
        // from the division below.
        if (lit <= 0.0f) continue;
        const glm::vec2 along = leg / length;
        const glm::vec2 side{along.y, -along.x};
        const float heading = glm::degrees(std::atan2(along.x, along.y));
        // Evenly over the lit stretch, a post at each end of it.
        const int gaps = std::max(1, static_cast<int>(std::round(lit / spacing)));
        // A 100 m leg leaves 88 m lit: 88 / 12 rounds to 7 gaps, so 8 pairs stand about 12.6 m
        // apart.
        for (int k = 0; k <= gaps; ++k) {
            const glm::vec2 at = way[i - 1] + along * (clearOfBends + lit * static_cast<float>(k) / static_cast<float>(gaps));
            standPost(at + side * offset, heading);
            standPost(at - side * offset, heading);
        }
    }
}

void RoadEdgeLights::standPost(glm::vec2 at, float heading) {
    const std::optional<float> ground = route.get()->groundUnder(at, route.get()->vehicle.get());
    if (!ground) return;
    engine::GameObject& post = gameObject().scene().createObject(fmt::format("Post{}", posts_), &gameObject());
    // The cube is centred on its position, so half its height lifts its foot onto the ground.
    post.transform().setPosition({at.x, *ground + size.y * 0.5f, at.y});
    post.transform().setLocalEulerAngles({0.0f, heading, 0.0f});
    post.transform().setLocalScale(size);
    auto& renderer = post.addComponent<engine::MeshRenderer>();
    renderer.setMesh(engine::PrimitiveMesh::Cube);
    renderer.setMaterial(material);
    // Counted only once built, so a place without ground leaves no hole in the names.
    ++posts_;
}

void RoadEdgeLights::describe(engine::io::TypeBuilder<RoadEdgeLights>& type) {
    SCENE_REQUIRED(type, route);
    SCENE_FIELDS(type, material, spacing, offset, clearOfBends, size);
}

} // namespace game

#pragma once
// RoadEdgeLights: glowing posts along both edges of a driving mission's road, for the missions driven
// at dusk and at night, where the asphalt and the grass beside it read alike. It stands them once the
// level starts, from the route's start marker through its points, clear of the bends' discs, each on
// the ground under it. They are only seen: nothing collides with them.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/vehicles/road_route.h"

namespace game {

class RoadEdgeLights : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "RoadEdgeLights";
    static void describe(engine::io::TypeBuilder<RoadEdgeLights>& type);

    engine::Ref<RoadRoute> route;
    engine::Asset<engine::Material> material;
    float spacing = 12.0f;          // metres between posts along an edge
    float offset = 4.6f;            // metres from the road's middle: just off its 8 m width
    float clearOfBends = 6.0f;      // metres kept free at each end of a leg, where the bend's disc lies
    glm::vec3 size{0.2f, 0.7f, 0.2f}; // one post

    void start() override;

    // How many posts stand now.
    int posts() const { return posts_; }

private:
    void standPost(glm::vec2 at, float heading);

    int posts_ = 0;
};

} // namespace game

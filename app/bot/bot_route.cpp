/*
 * Turns a route's own points into world waypoints, or takes the road's, and lists the fields a
 * scene can set.
 */
#include "app/bot/bot_route.h"

#include "engine/io/type_registry.h"

namespace app {

std::vector<glm::vec3> BotRoute::worldPoints() const {
    const glm::mat4& toWorld = transform().localToWorld();
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    // With w at 1 the object's translation applies too.
    for (const glm::vec3& point : points) world.push_back(glm::vec3(toWorld * glm::vec4(point, 1.0f)));
    return world;
}

// A snapshot: moving the route object afterwards leaves the waypoints where they were.
void BotRoute::placeInWorld(const std::vector<glm::vec3>& roadPoints) { waypoints_ = points.empty() ? roadPoints : worldPoints(); }

const std::string& BotRoute::actionFor(size_t i) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return i < actions.size() ? actions[i] : kNone;
}

void BotRoute::describe(engine::io::TypeBuilder<BotRoute>& type) {
    SCENE_FIELDS(type, points, actions, speeds, cruise, radius, mover, dismiss, confirm, throttle, reverse, steerLeft, steerRight);
}

} // namespace app

#pragma once
// RoadRoute: the road of one driving mission as scene data: where it starts (the mission's start
// marker) and its points in order, the last at the station. It follows the vehicle along the points
// (how many it has passed, which comes next; a vehicle that reaches a later leg's road by another way
// has passed the points before it) and, on the "back on the road" button, puts the vehicle
// back at the last point passed, facing the next one, for a few seconds of the clock.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace game {

class Timer;

class RoadRoute : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "RoadRoute";
    static void describe(engine::io::TypeBuilder<RoadRoute>& type);

    engine::Ref<engine::GameObject> start;   // the mission's start marker
    std::vector<glm::vec3> points;           // on the road, in order (their height is not used)
    engine::Ref<engine::GameObject> vehicle; // what drives the road
    engine::Ref<Timer> timer;                // the level's clock, which a recovery costs
    float reach = 12.0f;                     // metres: a point this near on the ground counts as passed
    float penalty = 5.0f;                    // seconds of the clock a recovery costs

    void fixedUpdate() override;

    // How many points the vehicle has passed, in order.
    size_t passed() const { return passed_; }
    // Where the vehicle drives next on the ground plane (x, z): the first point not passed, or the
    // last one once all are.
    glm::vec2 nextPoint() const;
    // What is left of the road on the ground: to the next point, then along the rest.
    float distanceLeft() const;

    // The "back on the road" button: the vehicle at the last point passed (the start before the
    // first), standing on the road and facing the next point, at rest; the clock loses `penalty`.
    void BackOnRoad();

    // The height of the road's surface under (x, z), looking past `skip` (the vehicle standing there),
    // or nothing where no ground was found.
    std::optional<float> groundUnder(glm::vec2 at, const engine::GameObject* skip) const;

private:
    // Whether the vehicle at `at` (x, z) has passed point `index`: near it, on past it along its leg,
    // or round the bend it makes onto the next leg.
    bool isPassed(size_t index, glm::vec2 at) const;
    // On the road of a later leg, far from its own: the points before that leg count as passed.
    void skipToLaterLeg(glm::vec2 at);
    // Where the leg toward point `next` begins (x, z).
    glm::vec2 legStart(size_t next) const;

    size_t passed_ = 0;
};

} // namespace game

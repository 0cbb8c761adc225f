#pragma once
// BotRoute: how the bot plays one objective set, as scene data beside the set: the waypoints in order
// (world positions, the last inside the objective point), the speed to hold toward each one, and the
// controls it presses: the button that starts play, and the on-screen driving controls. A route whose
// driving controls are unset drives through the keyboard axes instead.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace app {

class BotRoute : public engine::Behaviour {
public:
    static void describe(engine::io::TypeBuilder<BotRoute>& type);

    std::vector<glm::vec3> points;
    std::vector<float> speeds;      // m/s wanted at each point (slower before a turn); missing entries take `cruise`
    float cruise = 12.0f;           // m/s between the points
    float radius = 5.0f;            // metres: a point counts as reached this close (on the ground plane)
    engine::Ref<engine::GameObject> mover;    // what moves: the vehicle
    engine::Ref<engine::GameObject> confirm;  // pressed once when shown: the objective dialog's OK
    engine::Ref<engine::GameObject> throttle; // held to speed up
    engine::Ref<engine::GameObject> reverse;  // held to slow down and back up
    engine::Ref<engine::GameObject> steerLeft;
    engine::Ref<engine::GameObject> steerRight;

    // The speed wanted at point `i`.
    float speedFor(size_t i) const { return i < speeds.size() ? speeds[i] : cruise; }
};

} // namespace app

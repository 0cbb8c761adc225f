#pragma once
// BotRoute: how the bot plays one objective set, as scene data beside the set: the waypoints in order
// (in the route object's own frame, so that a course prefab carries its route and the level places
// both at once; the last inside the objective point), what it does at each, and the controls it
// presses to start play. The mover decides how it travels: a soldier (a ThirdPersonController) walks,
// anything else drives.
//
// Driving: `speeds` (m/s at each point) and `cruise`; the on-screen driving controls are held through
// the UI hit test, or, when `throttle` is unset, the keyboard axes. A route without points of its own
// takes those of the mission's RoadRoute beside it (game/vehicles/road_route.h).
//
// On foot: the bot holds the movement axes (camera-relative, as a player's keys are) straight at the
// next point, with a full stick (running) unless the point before said "walk". A point is reached
// within `radius` on the ground plane, or once the soldier has walked past it along its leg; set a
// small radius on foot (0.5). On reaching point i it performs `actions[i]` (missing entries: nothing),
// steps separated by ";", in order; the next point is not sought before they are done:
//   jump | sprint | roll | action    tap Space | Left Shift | C | E
//   crouch       press the crouch tube's button once it takes presses (inside the tube's EnableCrouch)
//   climb        press the climb button once it pulses, again every 0.5 s until the climb has started
//   press PATH   press the on-screen control at that scene path once it takes presses
//   wait N       stand still N seconds of game time
//   walk         the leg to the next point is walked with a half-pushed stick
//   shoot [N] [within R]
//                stand and shoot every standing target (lock-on, fire, turning toward those out of
//                view) until none stands or N seconds (20 unless given) have passed; "within R"
//                counts only the targets within R metres on the ground: the firing point's own
//   reload       tap R
// While a press waits for its control the soldier walks on toward the next point (into the wall
// before a climb); a press that cannot land within 5 s is given up with an error line. A soldier who
// comes no nearer to the next point for 3 s is told once ("bot: no headway ..."): a fence or an
// obstacle the route does not get him over.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/io/describe.h"

namespace app {

// Where a point lies on the ground plane (x, z), where routes are followed.
inline glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

class BotRoute : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "BotRoute";
    static void describe(engine::io::TypeBuilder<BotRoute>& type);

    std::vector<glm::vec3> points;
    std::vector<std::string> actions; // on foot: what to do on reaching each point (see above)
    std::vector<float> speeds;      // m/s wanted at each point (slower before a turn); missing entries take `cruise`
    float cruise = 12.0f;           // m/s between the points
    float radius = 5.0f;            // metres: a point counts as reached this close (on the ground plane)
    engine::Ref<engine::GameObject> mover;    // what moves: the vehicle or the soldier
    engine::Ref<engine::GameObject> dismiss;  // pressed once when shown, before `confirm`: the tutorial's close button
    engine::Ref<engine::GameObject> confirm;  // pressed once when shown: the objective dialog's OK
    engine::Ref<engine::GameObject> throttle; // held to speed up
    engine::Ref<engine::GameObject> reverse;  // held to slow down and back up
    engine::Ref<engine::GameObject> steerLeft;
    engine::Ref<engine::GameObject> steerRight;

    // The points in the world, through the route object's transform.
    std::vector<glm::vec3> worldPoints() const;
    // Fixes the waypoints the bot follows: the points in the world, or, when the route has none of its
    // own, those of the road (already in the world). Until then there are none.
    void placeInWorld(const std::vector<glm::vec3>& roadPoints);
    const std::vector<glm::vec3>& waypoints() const { return waypoints_; }

    // The speed wanted at point `i`.
    float speedFor(size_t i) const { return i < speeds.size() ? speeds[i] : cruise; }
    // The action text of point `i`, "" when there is none.
    const std::string& actionFor(size_t i) const;

private:
    std::vector<glm::vec3> waypoints_;
};

} // namespace app

#pragma once
// RouteArrow: the driving HUD's dial toward the next point of the mission's road. Its dots run from
// the dial's centre toward its rim at the bearing of the next point, seen along the view on the screen
// (the top of the dial is straight into the screen), and a label under it says how far the station
// still is. The HUD's "back on the road" button goes through it to the shown mission's road.

#include <vector>

#include "engine/core/engine.h"
#include "engine/io/describe.h"
#include "game/vehicles/road_route.h"

namespace game {

class RouteArrow : public engine::Behaviour {
public:
    static constexpr std::string_view kSceneName = "RouteArrow";
    static void describe(engine::io::TypeBuilder<RouteArrow>& type);

    // From the centre out: each dot stands a step further along the bearing, the last on the rim.
    std::vector<engine::Ref<engine::GameObject>> dots;
    float radius = 48.0f;                        // canvas units from the dial's centre to the last dot
    engine::Ref<engine::GameObject> distanceLabel; // "320 m"

    void update() override;

    // The HUD's "back on the road" button: the vehicle back on the shown mission's road.
    void BackOnRoad();

    // Degrees from straight into the screen to the next point, clockwise seen from above (right
    // positive), as the dial shows it now.
    float bearing() const { return bearing_; }

private:
    RoadRoute* route();

    engine::Ref<RoadRoute> route_;
    float bearing_ = 0.0f;
    int shownMetres_ = -1;
};

} // namespace game

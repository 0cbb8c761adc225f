#include "game/vehicles/route_arrow.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/io/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

RoadRoute* RouteArrow::route() {
    // The shown mission's road: only its objective set is on.
    if (!route_ || !route_->gameObject().activeInHierarchy()) route_ = engine::Ref<RoadRoute>(engine().activeScene().findFirst<RoadRoute>());
    return route_.get();
}

void RouteArrow::update() {
    RoadRoute* road = route();
    const engine::GameObject* car = road ? road->vehicle.get() : nullptr;
    if (!car) return;
    const auto& t = car->transform();
    const glm::vec2 at{t.position().x, t.position().z};
    const glm::vec2 to = road->nextPoint() - at;
    // Seen from the view the player has: the follow camera swings behind the jeep with a lag, and a
    // dial that kept to the jeep's nose would point aside of the road the screen shows.
    const engine::Camera* camera = engine::Camera::main(engine());
    const engine::Transform& view = camera ? camera->gameObject().transform() : t;
    glm::vec2 forward{view.forward().x, view.forward().z};
    glm::vec2 right{view.right().x, view.right().z};
    if (glm::dot(forward, forward) < 1e-4f) {
        // A view straight down has no way ahead of its own: the jeep's nose gives it.
        forward = {t.forward().x, t.forward().z};
        right = {t.right().x, t.right().z};
    }
    bearing_ = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, forward)));
    // Canvas offsets grow downward: straight ahead is up the screen.
    const glm::vec2 way{std::sin(glm::radians(bearing_)), -std::cos(glm::radians(bearing_))};
    for (size_t i = 0; i < dots.size(); ++i)
        if (auto* dot = dots[i].get())
            if (auto* rect = dot->getComponent<engine::RectTransform>())
                rect->offset = way * radius * static_cast<float>(i + 1) / static_cast<float>(dots.size());
    // Whole tens of metres: a label that changes every frame is hard to read and costs a new text.
    const int metres = static_cast<int>(std::round(road->distanceLeft() / 10.0f)) * 10;
    if (metres == shownMetres_) return;
    shownMetres_ = metres;
    if (auto* label = distanceLabel.get())
        if (auto* text = label->getComponent<engine::Text>()) text->text = fmt::format("{} m", metres);
}

void RouteArrow::BackOnRoad() {
    if (RoadRoute* road = route())
        road->BackOnRoad();
    else
        engine::Log::error(gameObject().path() + ": no mission's road is shown to put the vehicle back on");
}

void RouteArrow::describe(engine::io::TypeBuilder<RouteArrow>& type) {
    SCENE_REQUIRED(type, dots);
    SCENE_FIELDS(type, radius, distanceLabel);
    SCENE_HANDLERS(type, BackOnRoad);
}

} // namespace game

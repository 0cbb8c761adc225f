#include "app/window/overview.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "app/bot/bot_route.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "packages/vehicle/follow_camera.h"

namespace app {

namespace {
constexpr float kMargin = 1.15f;       // room around the route
constexpr float kSmallestSpan = 60.0f; // metres: a short route is still shown with its surroundings
} // namespace

void Overview::beforeFrame() {
    engine::Scene& scene = engine_.activeScene();
    auto* route = scene.findFirst<BotRoute>();
    engine::Camera* camera = engine::Camera::main(engine_);
    if (!route || !camera) return;
    for (auto* canvas : scene.findAll<engine::Canvas>()) canvas->gameObject().setActive(false);

    glm::vec2 low(1e9f), high(-1e9f);
    auto take = [&](glm::vec3 p) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    };
    for (glm::vec3 p : route->worldPoints()) take(p);
    if (auto* mover = route->mover.get()) take(mover->transform().position());
    if (low.x > high.x) return;

    const glm::vec2 centre = (low + high) * 0.5f;
    const float aspect = 16.0f / 9.0f;
    const float span = std::max({high.y - low.y, (high.x - low.x) / aspect, kSmallestSpan}) * kMargin;
    const float height = span * 0.5f / std::tan(glm::radians(camera->fieldOfView * 0.5f));
    if (auto* follow = camera->gameObject().getComponent<packages::FollowCamera>()) follow->setEnabled(false);
    // The road lies a few centimetres over the grass: a near plane close to the ground keeps them apart in depth.
    camera->nearClip = height * 0.5f;
    camera->farClip = height + 50.0f;
    camera->fog = false;
    // Looking straight down with +z (the map's north) at the top of the picture.
    camera->transform().setPosition({centre.x, height, centre.y});
    camera->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

} // namespace app

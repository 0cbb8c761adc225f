/*
 * Lists the route fields a scene can set, with no per-point actions among them.
 */
#include "app/bot_route.h"

#include "engine/io/type_registry.h"

namespace app {

void BotRoute::describe(engine::io::TypeBuilder<BotRoute>& type) {
    SCENE_FIELDS(type, points, speeds, cruise, radius, mover, confirm, throttle, reverse, steerLeft, steerRight);
}

} // namespace app

#include "app/bot/bot_route.h"

#include "engine/io/type_registry.h"

namespace app {

const std::string& BotRoute::actionFor(size_t i) const {
    static const std::string kNone;
    return i < actions.size() ? actions[i] : kNone;
}

void BotRoute::describe(engine::io::TypeBuilder<BotRoute>& type) {
    SCENE_FIELDS(type, points, actions, speeds, cruise, radius, mover, dismiss, confirm, throttle, reverse, steerLeft, steerRight);
}

} // namespace app

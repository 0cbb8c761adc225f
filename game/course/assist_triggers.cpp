/*
 * Shows the help object when a collider of the object named "Soldier" enters; a repeated entry
 * simply shows it again.
 */
#include "game/course/assist_triggers.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "game/common/game_services.h"

namespace game {

void JoyHelper::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == "Soldier") SET_SHOWN(joyhelper, true);
}

void JoyHelper::describe(engine::io::TypeBuilder<JoyHelper>& type) {
    SCENE_REQUIRED(type, joyhelper);
}

} // namespace game

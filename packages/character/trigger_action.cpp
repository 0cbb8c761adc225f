/*
 * Registers the trigger action's settings under their own names, so that scene files can fill them
 * in.
 */
#include "packages/character/trigger_action.h"

#include "engine/io/type_registry.h"

namespace packages {

void TriggerAction::describe(engine::io::TypeBuilder<TriggerAction>& type) {
    SCENE_FIELDS(type, actionName, actionText, onHud, autoAction, target, duration, arcHeight, reachShare, alignRotation);
}

} // namespace packages

/*
 * Applies com once at start. The rb found on this object replaces any reference the scene file
 * gave, and a later change to com has no effect by itself.
 */
#include "game/vehicles/centre_of_mass.h"

#include "engine/io/type_registry.h"
#include "game/common/game_services.h"

namespace game {

void CentreOfMass::start() {
    rb = engine::Ref<engine::RigidBody>(getComponent<engine::RigidBody>());
    if (auto* body = rb.get())
        body->setCentreOfMass(com);
    else
        engine::Log::error(gameObject().path() + ": CentreOfMass has no rigid body on its object to move the centre of mass of");
}

void CentreOfMass::describe(engine::io::TypeBuilder<CentreOfMass>& type) {
    SCENE_FIELDS(type, com, rb);
    SCENE_HANDLERS(type, Main);
}

} // namespace game

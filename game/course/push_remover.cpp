/*
 * Ends the pusher's run on contact with the remover, which it knows by the object's name and not
 * by the field Push_Remover. The steps do not depend on one another: a missing component costs an
 * error line and the rest still happens.
 */
#include "game/course/push_remover.h"

#include "engine/anim/animation.h"
#include "engine/io/type_registry.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/common/game_services.h"

namespace game {

void PushRemover::onCollisionEnter(const engine::Collision& contact) {
    if (contact.gameObject().name() != "PushRemover") return;
    if (auto* animation = getComponent<engine::Animation>())
        animation->play();
    else
        engine::Log::error(gameObject().path() + ": PushRemover has no Animation to play");
    // A kinematic body no longer answers to forces or contacts, and nothing here switches that
    // back.
    if (auto* body = getComponent<engine::RigidBody>())
        body->setKinematic(true);
    else
        engine::Log::error(gameObject().path() + ": PushRemover has no RigidBody to stop");
    SET_SHOWN(text, false);
    SET_SHOWN(Push_Remover, false);
}

void PushRemover::describe(engine::io::TypeBuilder<PushRemover>& type) {
    SCENE_FIELDS(type, Push_Remover, text);
    SCENE_HANDLERS(type, Remove_Push);
}

} // namespace game

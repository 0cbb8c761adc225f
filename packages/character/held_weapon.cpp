/*
 * Keeps a carried object on its seat, hand or holster, by copying the seat's pose in each
 * lateUpdate instead of parenting to it. Draw and Holster switch the seat and inform the animator.
 * drop ends the following for good and hands the object to physics.
 */
#include "packages/character/held_weapon.h"

#include "engine/io/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace packages {

void HeldWeapon::onEnable() {
    // Hidden for good: showing them again when this hides would also run while the scene unloads.
    for (const auto& ref : replaces)
        if (engine::GameObject* look = ref.get()) look->setActive(false);
    showDrawn();
    follow();
}

void HeldWeapon::showDrawn() {
    if (engine::Animator* a = animator.get(); a && !drawnParameter.empty()) a->setBool(drawnParameter, drawn && !dropped_);
}

void HeldWeapon::follow() {
    if (dropped_) return;
    // Without a holster it stays at the hand even when not drawn.
    engine::GameObject* seat = drawn || !holster ? hand.get() : holster.get();
    if (!seat) return;
    const engine::Transform& at = seat->transform();
    // alignTo replaces the hand's rotation while drawn; the position still comes from the seat.
    const glm::quat turn = drawn && alignTo ? alignTo->transform().rotation() : at.rotation();
    transform().setPosition(at.position() + turn * offset);
    transform().setRotation(turn * engine::Transform::quatFromEuler(angles));
}

void HeldWeapon::lateUpdate() { follow(); }

void HeldWeapon::Draw() {
    // A repeated call stops here, so the trigger is not set again.
    if (drawn) return;
    drawn = true;
    showDrawn();
    if (engine::Animator* a = animator.get()) a->setTrigger("Draw");
}

void HeldWeapon::Holster() {
    if (!drawn) return;
    drawn = false;
    showDrawn();
    if (engine::Animator* a = animator.get()) a->setTrigger("Holster");
}

void HeldWeapon::drop(glm::vec3 velocity) {
    if (dropped_) return;
    // Must come before dropped_ is set, which turns follow off: the body starts from the seat's
    // current pose.
    follow();
    dropped_ = true;
    showDrawn();
    auto& box = gameObject().addComponent<engine::BoxCollider>();
    box.setSize(size);
    auto& body = gameObject().addComponent<engine::RigidBody>();
    body.setMass(mass);
    body.setVelocity(velocity);
}

void HeldWeapon::describe(engine::io::TypeBuilder<HeldWeapon>& type) {
    SCENE_FIELDS(type, hand, holster, alignTo, offset, angles, drawn, animator, drawnParameter, replaces, size, mass);
    SCENE_HANDLERS(type, Draw, Holster);
}

} // namespace packages

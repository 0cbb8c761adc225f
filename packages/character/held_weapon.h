#pragma once
// HeldWeapon: a weapon the soldier carries, drawn in a hand or holstered on his gear. It follows its hand
// (or holster) every frame; dropped, it stops following and falls as a physics body of its own, with a
// box collider the size of the weapon. The controller drops the weapons of both hands when he dies.
// Drawing and holstering set the "Draw" and "Holster" triggers of his animator (the arm's clips), and a
// bool of it, when named, follows whether the weapon is drawn (so that his arm carries it).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class HeldWeapon : public engine::Behaviour {
public:
    // The bone it sits in when drawn, and where it sits when holstered (drawn when unset).
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> holster;
    // When set, it turns with this object (his body) instead of the hand, so that a swinging arm does
    // not swing the muzzle off his aim; its offset and angles are then in this object's axes.
    engine::Ref<engine::GameObject> alignTo;
    // Its place and turn in the axes of the hand or holster.
    glm::vec3 offset{0.0f};
    glm::vec3 angles{0.0f}; // degrees
    bool drawn = true;
    // His animator, when the draw and the holster play a clip of his arm.
    engine::Ref<engine::Animator> animator;
    // The bool parameter of `animator` that is true while this weapon is drawn (none when empty).
    std::string drawnParameter;
    // Hidden once this weapon is shown: the same weapon as the soldier's own look wears it.
    std::vector<engine::Ref<engine::GameObject>> replaces;
    // The dropped weapon's box, in its own axes, and its mass.
    glm::vec3 size{0.1f, 0.1f, 0.8f};
    float mass = 3.0f;

    bool isDropped() const { return dropped_; }
    // Lets go: from now on a physics body of its own, starting with `velocity`. Once.
    void drop(glm::vec3 velocity = glm::vec3(0.0f));

    // A change of hand plays its clip; drawing a drawn weapon (or holstering a holstered one) plays none.
    void Draw();
    void Holster();

    void onEnable() override;
    void lateUpdate() override;
    static constexpr std::string_view kSceneName = "HeldWeapon";
    static void describe(engine::io::TypeBuilder<HeldWeapon>& type);

private:
    // Moves it onto its hand or holster.
    void follow();
    void showDrawn();

    bool dropped_ = false;
};

} // namespace packages

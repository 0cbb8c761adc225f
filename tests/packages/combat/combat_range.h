#pragma once
// Range: the combat tests' scene. A soldier at the origin facing +z with his rifle and lock-on on a
// floor; the eye stands behind him, as the follow camera does, looking along +z at chest height; targets
// are boards with a Health, tagged "Target".

#include <string>

#include "packages/combat/health.h"
#include "packages/combat/lock_on.h"
#include "packages/combat/rifle.h"
#include "tests/packages/character/support/soldier_scene.h"

namespace engine::testing {

struct Range : SoldierScene {
    Range() {
        floor(80.0f);
        addSoldier("Soldier", {0.0f, 0.0f, 0.0f});
        eye = &world.object("Eye");
        eye->transform().setPosition({0.0f, 1.3f, -3.0f});
        GameObject& gun = world.object("Gun", &soldier->gameObject());
        lock = &gun.addComponent<packages::LockOn>();
        lock->aim = eye;
        rifle = &gun.addComponent<packages::Rifle>();
        rifle->aim = eye;
        rifle->lockOn = lock;
        step();
    }
    packages::Health& target(std::string name, glm::vec3 centre, float health = 100.0f) {
        GameObject& o = staticBox(std::move(name), centre, {0.8f, 0.8f, 0.1f});
        o.setTag("Target");
        auto& h = o.addComponent<packages::Health>();
        h.maxHealth = health;
        return h;
    }
    // Fires once and lets the fire interval pass.
    void shot() {
        rifle->fire();
        run(rifle->fireInterval + 0.05);
    }
    GameObject* eye = nullptr;
    packages::Rifle* rifle = nullptr;
    packages::LockOn* lock = nullptr;
};

} // namespace engine::testing

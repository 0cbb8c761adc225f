#pragma once
// SoldierScene: a physics scene with input and a soldier on foot (capsule, kinematic body, controller
// and animator), stepped one 0.02 s frame at a time, with builders for the course pieces the
// character tests, the game's tests and the benchmark share: floors, steps, slopes, walls, bars.

#include <string>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "packages/character/third_person_controller.h"
#include "tests/engine/physics/support/physics_scene.h"

namespace engine::testing {

class SoldierScene : public PhysicsScene {
public:
    SoldierScene();
    ~SoldierScene();

    // A soldier standing at `feet`, facing +z; the first one is `soldier`.
    packages::ThirdPersonController& addSoldier(std::string name, glm::vec3 feet);
    GameObject& floor(float size = 40.0f);
    // A slab of `angle` degrees rising along +z from z = `start`, `length` long.
    GameObject& slope(float angle, float start, float length);

    // Holds the stick (Horizontal, Vertical) until changed.
    void stick(glm::vec2 value);
    void press(Key key) { input.keyDown(key); }
    void release(Key key) { input.keyUp(key); }
    // Presses the key for one frame.
    void tap(Key key);
    // Runs frames for `seconds` of game time.
    void run(double seconds) { world.runFor(seconds, kStep); }

    glm::vec3 feet() const { return soldier->transform().position(); }

    Input input;
    packages::ThirdPersonController* soldier = nullptr;
};

} // namespace engine::testing

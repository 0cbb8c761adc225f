/*
 * Puts an input module into the physics world for the scene's lifetime, and builds the soldier and
 * the static ground he walks on.
 */
#include "tests/packages/character/support/soldier_scene.h"

#include <cmath>

namespace engine::testing {

SoldierScene::SoldierScene() {
    world.engine.setService<Input>(&input);
    world.engine.addModule(input);
}

SoldierScene::~SoldierScene() {
    // The input member is destroyed before the base class's world, so the engine must drop both
    // pointers to it here.
    world.engine.removeModule(input);
    world.engine.setService<Input>(nullptr);
}

packages::ThirdPersonController& SoldierScene::addSoldier(std::string name, glm::vec3 feet) {
    GameObject& o = capsuleBody(std::move(name), feet, true);
    o.setTag("Player");
    auto& animator = o.addComponent<Animator>();
    auto& c = o.addComponent<packages::ThirdPersonController>();
    c.animator = &animator;
    // Later soldiers leave this pointer alone, so feet() keeps following the first.
    if (!soldier) soldier = &c;
    return c;
}

// Centred half its 1 m thickness down, so the top face lies at y = 0.
GameObject& SoldierScene::floor(float size) { return staticBox("Floor", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size}); }

GameObject& SoldierScene::slope(float angle, float start, float length) {
    const float a = glm::radians(angle);
    const float thickness = 0.4f;
    // The slab's top face starts at ground level at z = start and rises along +z.
    const glm::vec3 topMiddle(0.0f, std::sin(a) * length * 0.5f, start + std::cos(a) * length * 0.5f);
    // Steps half the thickness from the top face to the box's centre, against the face's normal:
    // at 30 degrees, (0, -0.173, 0.1).
    const glm::vec3 down = glm::vec3(0.0f, std::cos(a), -std::sin(a)) * (-thickness * 0.5f);
    GameObject& o = staticBox("Slope", topMiddle + down, {6.0f, thickness, length});
    // A negative turn about x lifts the +z end.
    o.transform().setLocalEulerAngles({-angle, 0.0f, 0.0f});
    return o;
}

void SoldierScene::stick(glm::vec2 value) {
    input.setAxisHold("Horizontal", value.x);
    input.setAxisHold("Vertical", value.y);
}

void SoldierScene::tap(Key key) {
    input.keyDown(key);
    step();
    // No step follows, so the release waits for the caller's next frame.
    input.keyUp(key);
}

} // namespace engine::testing

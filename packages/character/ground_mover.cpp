/*
 * Steps the object straight along the world's x and z axes by the movement input and turns it to
 * match, with no collision test of its own.
 */
#include "packages/character/ground_mover.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/io/type_registry.h"

namespace packages {

void GroundMover::fixedUpdate() {
    auto* input = engine().service<engine::Input>();
    if (!input) return;
    glm::vec2 move = input->movement();
    const float length = glm::length(move);
    // Returning here keeps the last facing when the input is let go.
    if (length < 1e-5f) return;
    // Just longer input is scaled down: (1, 1) becomes about (0.71, 0.71), while half a push still
    // walks at half speed.
    if (length > 1.0f) move /= length;
    // Forward is +z, right is +x: the vertical axis walks forward.
    glm::vec3 step(move.x, 0.0f, move.y);
    auto& t = transform();
    t.setPosition(t.position() + step * speed * engine().time().deltaTime());
    t.setRotation(glm::angleAxis(std::atan2(step.x, step.z), glm::vec3(0, 1, 0)));
}

void GroundMover::describe(engine::io::TypeBuilder<GroundMover>& type) {
    SCENE_FIELDS(type, speed);
}

} // namespace packages

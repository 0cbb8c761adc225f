#pragma once
// GroundMover: the simplest walking for a player object: it moves its object over the ground plane
// with the movement input (joystick or keys) in game time, turned towards where it goes. Put a
// kinematic RigidBody beside it so the colliders it carries enter trigger volumes on the way.

#include "engine/core/engine.h"
#include "engine/io/describe.h"

namespace packages {

class GroundMover : public engine::Behaviour {
public:
    // Its fields and handlers as scene files and input scripts name them.
    static void describe(engine::io::TypeBuilder<GroundMover>& type);

    float speed = 4.0f; // metres per second at full input

    void fixedUpdate() override;
};

} // namespace packages

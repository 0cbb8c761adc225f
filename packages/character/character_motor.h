#pragma once
// CharacterMotor: moves an upright capsule through the physics world by sweeps. The horizontal move
// slides along what it hits, follows the ground's slope and climbs steps up to a height; the vertical
// move falls, lands and bumps heads; a grounded capsule is pulled down onto the ground within a snap
// distance, so he walks down slopes and stairs instead of flying off them. Slopes steeper than the
// limit are walls. The capsule stands on its feet point: the object's origin.

#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
struct ShapeCastHit;
} // namespace engine

namespace packages {

struct MotorShape {
    float radius = 0.3f;
    float height = 1.8f;
    float stepHeight = 0.35f;
    float slopeLimit = 45.0f; // degrees
    float snapDistance = 0.3f;
};

struct MotorResult {
    glm::vec3 feet{0.0f};
    bool grounded = false;
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    // A wall (or a slope too steep) stopped the horizontal move head-on.
    bool blocked = false;
    // The vertical move hit something (ground when falling, a ceiling when rising).
    bool verticalHit = false;
};

class CharacterMotor {
public:
    CharacterMotor(engine::PhysicsWorld& world, const engine::GameObject* self, MotorShape shape)
        : world_(world), self_(self), shape_(shape) {}

    // Moves the feet by `horizontal` (y ignored) and then by `vertical` metres up (negative: down).
    // `snap`: he stood on ground of `groundNormal` after the last move and is not jumping: the walk
    // follows that ground and ends pulled down onto the ground.
    MotorResult move(glm::vec3 feet, glm::vec3 horizontal, float vertical, bool snap,
                     glm::vec3 groundNormal = glm::vec3(0.0f, 1.0f, 0.0f)) const;
    // Whether a capsule of `height` fits standing at the feet point.
    bool fits(glm::vec3 feet, float height) const;

    static constexpr float kSkin = 0.03f;

private:
    struct Slide {
        glm::vec3 feet;
        bool blocked = false;
    };
    // `flattenWalls`: walls and what rises above `climbTop` stop the move instead of lifting it.
    Slide slide(glm::vec3 feet, glm::vec3 motion, bool flattenWalls, float climbTop) const;
    // Sweeps straight up or down from the feet; a wall beside him that the sweep meets at its start is
    // stepped off (the feet move a skin away from it), never taken for a floor or a ceiling.
    std::optional<engine::ShapeCastHit> sweepVertical(glm::vec3& feet, float vertical) const;
    // Sweeps straight down up to `distance`; the ground it lands on, if walkable. `confirm`: a ray
    // under the touching point must find that ground too (a step's top, not a brush along its face).
    bool probeGround(glm::vec3 feet, float distance, glm::vec3& landed, glm::vec3& normal, bool confirm = false) const;
    bool walkable(glm::vec3 normal) const;
    glm::vec3 centreOf(glm::vec3 feet) const { return feet + glm::vec3(0.0f, shape_.height * 0.5f, 0.0f); }

    engine::PhysicsWorld& world_;
    const engine::GameObject* self_;
    MotorShape shape_;
};

} // namespace packages

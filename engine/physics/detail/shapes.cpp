/*
 * Turns collider descriptions and object transforms into Bullet shapes and poses. Scale goes into
 * the shape's dimensions, so the poses carry only position and rotation. A body's frame sits at
 * its centre of mass, and bodyTransform times childTransform gives back the collider's world pose,
 * which holds only while both use the same centre and object transform.
 */
#include "engine/physics/detail/shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/height_grid.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics::detail {

namespace {
// Bullet misbehaves on degenerate shapes; a flat box still needs some thickness.
constexpr float kMinExtent = 1e-3f;

// Bullet reads the heights where they lie: the shape keeps them alive.
class GridShape final : public btHeightfieldTerrainShape {
public:
    // The base is built before grid_, so it reads the grid while the parameter still owns it.
    explicit GridShape(std::shared_ptr<const HeightGrid> grid)
        : btHeightfieldTerrainShape(grid->columns, grid->rows, grid->heights.data(), grid->lowest(), grid->highest(), 1, false),
          grid_(std::move(grid)) {}

private:
    std::shared_ptr<const HeightGrid> grid_;
};
} // namespace

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        glm::vec3 half = glm::max(glm::abs(shape.size) * s * 0.5f, glm::vec3(kMinExtent));
        return std::make_unique<btBoxShape>(toBt(half));
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot stretch, so the largest factor wins: radius 0.5 at scale (1, 2, 3) gives
        // 1.5.
        float radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
        return std::make_unique<btSphereShape>(radius);
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.axis, 0, 2);
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = std::max(std::abs(shape.radius) * across, kMinExtent);
        // Bullet's height leaves out the round caps: height 2 and radius 0.5 along y, scaled by
        // (1, 3, 1), give 6 - 1 = 5. A height below the diameter leaves a sphere.
        const float cylinder = std::max(std::abs(shape.height) * along - 2.0f * radius, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::HeightField: {
        if (!shape.grid || !shape.grid->valid()) break;
        auto field = std::make_unique<GridShape>(shape.grid);
        // Spacing stretches the grid sideways only; the heights take just the object's y scale.
        field->setLocalScaling(btVector3(shape.grid->spacing * s.x, s.y, shape.grid->spacing * s.z));
        return field;
    }
    }
    // A missing or invalid grid ends here too, so callers get a tiny shape instead of null.
    return std::make_unique<btSphereShape>(kMinExtent);
}

Pose colliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    glm::mat4 world = t.localToWorld();
    return {glm::vec3(world * glm::vec4(collider.center(), 1.0f)), t.rotation()};
}

glm::vec3 colliderScale(const Collider& collider) {
    glm::mat4 world = collider.transform().localToWorld();
    return {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))};
}

btTransform bodyTransform(const RigidBody& body) {
    const Transform& t = body.transform();
    glm::quat rotation = t.rotation();
    return toBt(t.position() + rotation * body.centreOfMass(), rotation);
}

btTransform childTransform(const RigidBody& body, const Collider& collider) {
    const Transform& t = body.transform();
    glm::quat inverse = glm::inverse(t.rotation());
    Pose pose = colliderPose(collider);
    return toBt(inverse * (pose.position - t.position()) - body.centreOfMass(), glm::normalize(inverse * pose.rotation));
}

} // namespace engine::physics::detail

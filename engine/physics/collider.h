#pragma once
// Colliders: box, sphere and capsule volumes and height fields on an object, solid or trigger. A collider joins the
// PhysicsWorld service when it is enabled on a shown object and leaves it when hidden, disabled or
// destroyed. It moves with the nearest RigidBody on its object or a parent; without one it is static.
// Static colliders are placed once: code that moves one calls PhysicsWorld::markMoved.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/io/describe.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct HeightGrid;

namespace physics::detail {
struct ColliderSlot;
}

// The shape a collider stands for, in its object's local space before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, HeightField };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f}; // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const HeightGrid> grid; // height field: its samples, shared with whoever made them
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);

    // The body this collider moves with, as of the last physics step or ray cast; nullptr when static.
    RigidBody* attachedRigidbody() const;
    // Order of creation: pairs and their events are sorted by it.
    std::uint64_t serial() const { return serial_; }

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider();
    // A field of the shape changed: the world rebuilds it before the next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics::detail::ColliderSlot;
    // Each shape describes the fields every collider has.
    friend class BoxCollider;
    friend class SphereCollider;
    friend class CapsuleCollider;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::uint64_t serial_;
    PhysicsWorld* world_ = nullptr;
    physics::detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    static constexpr std::string_view kSceneName = "BoxCollider";
    static void describe(io::TypeBuilder<BoxCollider>& type);

    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);
    ColliderShape shape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    static constexpr std::string_view kSceneName = "SphereCollider";
    static void describe(io::TypeBuilder<SphereCollider>& type);

    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    static constexpr std::string_view kSceneName = "CapsuleCollider";
    static void describe(io::TypeBuilder<CapsuleCollider>& type);

    float radius() const { return radius_; }
    void setRadius(float radius);
    // End to end, caps included; never less than twice the radius in the world.
    float height() const { return height_; }
    void setHeight(float height);
    // The axis the capsule runs along: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Ground shaped by a grid of heights (a terrain's), its sample (0, 0) at `origin` in the object's frame.
// Made by code, not by scene files: the component that owns the heights hands them over.
class HeightFieldCollider final : public Collider {
public:
    const std::shared_ptr<const HeightGrid>& grid() const { return grid_; }
    // A grid that is not valid() is refused with an error line.
    void setGrid(std::shared_ptr<const HeightGrid> grid, glm::vec3 origin = glm::vec3(0.0f));
    ColliderShape shape() const override;

private:
    std::shared_ptr<const HeightGrid> grid_;
};

} // namespace engine

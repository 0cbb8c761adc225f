/*
 * Keeps each collider's fields and its membership of the physics world in step. Enabling looks up
 * the world and adds the collider, and disabling removes it and forgets the world. In between,
 * setters store a new value and report it through shapeChanged, while shape() builds a description
 * from the current fields. The world pointer doubles as the sign of membership, so it is tested
 * before each call to the world.
 */
#include "engine/physics/collider.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/io/type_registry.h"
#include "engine/physics/detail/slots.h"
#include "engine/physics/height_grid.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Atomic, so colliders constructed on different threads still get distinct serials; the first one
// gets 1.
std::atomic<std::uint64_t> nextSerial{1};
} // namespace

Collider::Collider() : serial_(nextSerial++) {}

Collider::~Collider() {
    // Only reached with a world when the object died without being hidden first.
    if (world_) world_->remove(*this, false);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    // Outside a world there is nobody to tell: the setter has already stored the value, and
    // shape() will return it when next asked.
    if (world_) world_->changed(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    // Null at either link, no slot or a slot without a body, gives nullptr.
    return slot_ && slot_->body ? slot_->body->component : nullptr;
}

void Collider::onEnable() {
    world_ = physicsWorldOf(engine());
    if (world_) world_->add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
    // Cleared so that the destructor does not remove the collider a second time and later setters
    // stay silent.
    world_ = nullptr;
}

void BoxCollider::setSize(glm::vec3 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const { return {.kind = ColliderShape::Kind::Box, .size = size_, .grid = nullptr}; }

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = radius_, .grid = nullptr}; }

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    return {.kind = ColliderShape::Kind::Capsule, .radius = radius_, .height = height_, .axis = direction_, .grid = nullptr};
}

void HeightFieldCollider::setGrid(std::shared_ptr<const HeightGrid> grid, glm::vec3 origin) {
    // A refused grid leaves the previous grid and centre in place.
    if (!grid || !grid->valid()) {
        Log::error(gameObject().path() + ": a height field needs at least 2 x 2 samples, one height each");
        return;
    }
    grid_ = std::move(grid);
    // Bullet centres a height field on its bounds; the collider's centre puts sample (0, 0) at `origin`.
    const glm::vec2 extent = grid_->extent();
    // An extent of 10 by 20 with heights from 0 to 4 and a zero origin gives the centre (5, 2,
    // 10).
    setCenter(origin + glm::vec3(extent.x * 0.5f, (grid_->lowest() + grid_->highest()) * 0.5f, extent.y * 0.5f));
    // Needed even after setCenter, which returns early when the centre is unchanged: new heights
    // with the same extent and the same middle height would otherwise go unreported.
    shapeChanged();
}

ColliderShape HeightFieldCollider::shape() const { return {.kind = ColliderShape::Kind::HeightField, .grid = grid_}; }

void BoxCollider::describe(io::TypeBuilder<BoxCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    type.field("size", &BoxCollider::size_).range(0, 1e6);
}

void SphereCollider::describe(io::TypeBuilder<SphereCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    type.field("radius", &SphereCollider::radius_).range(0, 1e6);
}

void CapsuleCollider::describe(io::TypeBuilder<CapsuleCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    type.field("radius", &CapsuleCollider::radius_).range(0, 1e6);
    type.field("height", &CapsuleCollider::height_).range(0, 1e6);
    type.field("direction", &CapsuleCollider::direction_);
}

} // namespace engine

#pragma once
// What the PhysicsWorld keeps for each collider, body and wheel it simulates, and the collision groups
// that decide which Bullet objects may pair. Static colliders live in the broadphase only (no entry in
// Bullet's object list), so that thousands of them cost nothing per step.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
class RigidBody;
class WheelCollider;
} // namespace engine

namespace engine::physics::detail {

// Groups from bit 6 up, clear of Bullet's own default filter bits.
enum Group : int {
    kStaticSolid = 1 << 6,
    kStaticTrigger = 1 << 7,
    kBodySolid = 1 << 8,
    kBodyTrigger = 1 << 9,
    kWheelRay = 1 << 10,
    kQueryRay = 1 << 11,
};
constexpr int kStaticSolidMask = kBodySolid | kBodyTrigger | kWheelRay | kQueryRay;
constexpr int kStaticTriggerMask = kBodySolid | kBodyTrigger | kQueryRay;
constexpr int kBodySolidMask = kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger | kWheelRay | kQueryRay;
constexpr int kBodyTriggerMask = kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger | kQueryRay;
constexpr int kWheelRayMask = kStaticSolid | kBodySolid;

// btCollisionObject user index: what the user pointer points at.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    size_t index = 0; // in the world's list
    BodySlot* body = nullptr;
    int childIndex = -1; // in the body's compound, solid colliders only
    std::unique_ptr<btCollisionShape> shape;
    // Its own Bullet object: a static collider, or a trigger that follows its body.
    std::unique_ptr<btCollisionObject> object;
    bool inBroadphase = false;
    bool shapeDirty = true;
    bool ownerDirty = true;
    bool moved = false;
    bool queued = false;
    bool trigger = false; // as built
};

class KinematicMotion final : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override { out = target; }
    // The pose is read from the body after each step instead.
    void setWorldTransform(const btTransform&) override {}
    btTransform target = btTransform::getIdentity();
};

struct WheelHitRecord {
    btVector3 from;
    const btCollisionObject* object;
    int childIndex;
};

// The wheels' rays: solid colliders only, never the vehicle's own body.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    const WheelHitRecord* hitFrom(const btVector3& from) const;
    void clear() { hits_.clear(); }

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    std::vector<WheelHitRecord> hits_;
};

struct WheelSlot {
    WheelCollider* wheel = nullptr;
    size_t index = 0;
    BodySlot* body = nullptr;
    bool ownerDirty = true;
    bool queued = false;
};

struct BodySlot {
    RigidBody* component = nullptr;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    KinematicMotion motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> solids;   // compound child i is solids[i]
    std::vector<ColliderSlot*> triggers; // follow the body as objects of their own
    std::vector<WheelSlot*> wheels;      // vehicle wheel i is wheels[i]
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool vehicleDriven = false; // driven each step: a dynamic body with wheels
    bool inWorld = false;
    bool dirty = true;        // shape, mass or mode to rebuild
    bool wheelsDirty = false; // vehicle to rebuild
    bool queued = false;
    bool built = false;
    bool kinematicBuilt = false;
    bool wroteAwake = true; // awake at the last write back to the Transform
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine::physics::detail

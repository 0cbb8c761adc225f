#pragma once
// The machinery behind PhysicsWorld: the Bullet world, the slots of what it simulates, the queue of
// changes taken in before each step or query, and the step itself.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/body_world.h"
#include "engine/physics/detail/indexed_pair_cache.h"
#include "engine/physics/detail/pair_events.h"
#include "engine/physics/detail/refresh_dispatcher.h"
#include "engine/physics/detail/slots.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Registration, called from the components' onEnable and onDisable.
    void add(Collider& c);
    void remove(Collider& c, bool endPairs);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void add(WheelCollider& w);
    void remove(WheelCollider& w);

    // Takes in what was shown, hidden, changed or moved: before each step and each query.
    void prepare();
    void step(float seconds);
    void dropScene(const Scene& scene);

    void queue(physics::detail::ColliderSlot& s);
    void queue(physics::detail::BodySlot& b);
    void queue(physics::detail::WheelSlot& w);
    Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
    // Wakes the sleeping bodies that the proxy's object touches or overlaps.
    void wakePartners(btBroadphaseProxy* proxy);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    physics::detail::RefreshDispatcher dispatcher{&configuration};
    physics::detail::IndexedPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    physics::detail::BodyWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<physics::detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<physics::detail::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics::detail::WheelSlot>> wheels;
    std::vector<physics::detail::ColliderSlot*> colliderQueue;
    std::vector<physics::detail::BodySlot*> bodyQueue;
    std::vector<physics::detail::WheelSlot*> wheelQueue;
    std::vector<physics::detail::BodySlot*> claimingBodies; // new bodies that take in the colliders below them

    physics::detail::PairEvents events;
    // Roots of objects whose colliders left the world since the last step: their pairs end with an exit
    // at the next step, and `other` must still be readable then, even for a destroyed object.
    std::vector<std::shared_ptr<GameObject>> leaving;
    const Scene* unloading = nullptr;
    // While a load's colliders are built: the static ones, to go into the broadphase together.
    std::vector<physics::detail::ColliderSlot*>* bulkInserts = nullptr;
    bool substepErrorWritten = false;

private:
    void keepAlive(GameObject& object);
    physics::detail::BodySlot* bodyFor(const GameObject& object) const;
    void claimSubtree(GameObject& object);
    void resolveOwner(physics::detail::ColliderSlot& s);
    void buildCollider(physics::detail::ColliderSlot& s);
    void placeOwnObject(physics::detail::ColliderSlot& s);
    void insertOwnObject(physics::detail::ColliderSlot& s);
    // Into the broadphase where placeOwnObject put it.
    void insertPlacedObject(physics::detail::ColliderSlot& s);
    void removeOwnObject(physics::detail::ColliderSlot& s);
    void detachFromBody(physics::detail::ColliderSlot& s);
    void rebuildBody(physics::detail::BodySlot& b);
    void removeBodyFromWorld(physics::detail::BodySlot& b);
    void pushMovedBodies();
    void writeBackBodies();
    void followBodies();
    void clearTriggerManifolds();
    void addOverlappingPairs();

    // Vehicles (vehicles.cpp).
    void resolveWheelOwner(physics::detail::WheelSlot& w);
    void rebuildVehicle(physics::detail::BodySlot& b);
    void removeVehicle(physics::detail::BodySlot& b);
    void driveWheels(float seconds);
    void readWheels(float seconds);
};

} // namespace engine

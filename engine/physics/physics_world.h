#pragma once
// PhysicsWorld: the engine service and module that simulates colliders, rigid bodies and wheels on
// Bullet. Each fixed step (after every fixedUpdate) it takes in the objects shown, hidden or moved since
// the last step, steps once, writes dynamic bodies back to their Transforms, then delivers trigger and
// contact events: all enters, then all stays, then all exits, each in the order of the pair's colliders'
// creation. Events come from comparing this step's overlapping pairs with the last step's.
//
// A collider that leaves the world (hidden, disabled or destroyed) ends its pairs: at the next step the
// behaviours on the other object get the exit, with `other` still readable during the call. The hidden
// object's own behaviours get nothing, since they are disabled; it is the volume or body that stays
// behind that has to learn the pair is over (a crawl zone must clear its flag when the soldier inside it
// is hidden). An object waiting to be destroyed hears no more events. A scene load ends the pairs of
// the old scene's colliders without events.
//
// Static colliders cost nothing per step: they are placed when they join and when markMoved names them.
// Bodies are checked each step: a Transform moved by code since the last step reaches Bullet.
//
// A dynamic body at rest falls asleep (RigidBody): it keeps its pairs as they were, so a body asleep in
// a volume or on the ground hears a stay every step, with the points it had when it fell asleep, and
// the exit comes only after something wakes it and it leaves.
//
// Set-up: `PhysicsWorld world; engine.addModule(world); engine.setService<PhysicsWorld>(&world);`

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"

class btRigidBody;

namespace engine {

class WheelCollider;
struct CapsuleShape;
struct ShapeCastHit;
struct ShapeCastFilter;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    GameObject& gameObject() const { return collider->gameObject(); }
    RigidBody* rigidbody() const { return collider->attachedRigidbody(); }
};

// Whether a query sees trigger volumes: as the world's setting says, or always, or never.
enum class TriggerHits { Global, Hit, Ignore };

class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);
    // Whether ray casts hit trigger volumes by default; true unless set otherwise.
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The closest collider along the ray within maxDistance whose object's layer is in `layers`. A
    // collider that holds the origin is not hit. A zero direction writes an error line and hits nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask layers = kDefaultRaycastLayers,
                                      TriggerHits triggers = TriggerHits::Global);

    // Re-reads the pose and scale of every collider on the object and below it, at the next step or
    // query: the way to move a static collider (or a collider on a body's child) by code.
    void markMoved(GameObject& object);

    // Steps run so far.
    std::uint64_t stepCount() const { return stepCount_; }
    // Seconds the last step spent measuring again, after Bullet's step, the pairs of the bodies it moved.
    double lastPostPassSeconds() const;

    void physicsStep(Engine& engine, float seconds) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

    // The Bullet side, for this module's own files (engine/physics/detail/world_impl.h).
    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;
    friend std::optional<ShapeCastHit> capsuleCast(PhysicsWorld&, const CapsuleShape&, glm::vec3, const ShapeCastFilter&);

    void add(Collider& collider);
    // `endPairs`: the pairs end with exits at the next step; false when the collider is being destroyed.
    void remove(Collider& collider, bool endPairs = true);
    void changed(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void changed(RigidBody& body);
    // The Bullet body of a component, built now if it was waiting for the next step.
    btRigidBody* bulletBody(RigidBody& body);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    std::uint64_t stepCount_ = 0;
    std::unique_ptr<Impl> impl_; // last: it reads the settings above when made

};

// The engine's physics world, or nullptr (with one warning per engine) when none is installed.
PhysicsWorld* physicsWorldOf(Engine& engine);

} // namespace engine
